/*
 * Opens the list of a pass and the all-questions list through the same entry points the program
 * uses, with a small question bank and a recording settings store, and checks each window while
 * its modal loop runs. Each open passes a ModalWindow callback that builds the window, queues the
 * test's check for the first turn of the event loop, and then closes the window so exec returns.
 * The tests cover captions, headers and cells, the stored place and outer size in twips, keeping
 * the list and its columns readable at any size, and pulling stored places back onto the screen.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <numeric>

#include "lists/QuestionListModel.h"
#include "lists/QuestionListWindow.h"
#include "lists/ReviewPass.h"
#include "lists/ShowQuestionList.h"
#include "program/ProgramState.h"
#include "program/Twips.h"
#include "support/RecordingSettingsStore.h"
#include "support/SmallQuestionBank.h"

namespace {

class QuestionListWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { fillSmallQuestionBank(state); }

    // Opens the list the way the program does and runs `check` while it is shown.
    void open(bool review, const std::function<void(QuestionListWindow&)>& check) {
        bool ran = false;
        // The callback keeps the model in `shown`, so checks can compare the header with its
        // columns.
        const ModalWindow<QuestionListModel> modal = [&](QuestionListModel& model) {
            shown = &model;
            QuestionListWindow window(model, nullptr);
            // A zero-delay timer runs the check once exec has started its loop. Closing afterwards
            // ends exec, and `ran` proves the check ran at all.
            QTimer::singleShot(0, &window, [&] {
                check(window);
                ran = true;
                if (window.isVisible()) window.close();
            });
            window.exec();
        };
        if (review)
            ShowReviewList(state, settings, pass, modal);
        else
            ShowAllQuestionsList(state, settings, modal);
        EXPECT_TRUE(ran);
    }

    static QTreeView* list(QWidget& window) {
        return window.findChild<QTreeView*>(QStringLiteral("gr"));
    }
    static QStringList headers(QTreeView* view) {
        QStringList result;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            result << view->model()->headerData(c, Qt::Horizontal).toString();
        return result;
    }
    static std::vector<int> widths(QTreeView* view) {
        std::vector<int> result;
        for (int c = 0; c < view->header()->count(); ++c)
            result.push_back(view->header()->sectionSize(c));
        return result;
    }
    static QString cell(QTreeView* view, int row, int column) {
        return view->model()->index(row, column).data().toString();
    }
    static void expectListInside(QuestionListWindow& window) {
        QTreeView* view = list(window);
        EXPECT_GE(view->width(), 0);
        EXPECT_GE(view->height(), 0);
        // A window shrunk to a few pixels may leave the view with an empty size, which also
        // passes.
        EXPECT_TRUE(window.rect().contains(view->geometry()) || view->size().isEmpty())
            << "list " << view->geometry().width() << "x" << view->geometry().height()
            << " in window " << window.width() << "x" << window.height();
    }

    // Every column at least as wide as designed and as its header; every column but the
    // question's at least as wide as the view itself finds its cells need.
    static void expectReadableColumns(QTreeView* view, const QuestionListModel& model) {
        QHeaderView* header = view->header();
        for (int c = 0; c < header->count(); ++c) {
            const ListColumn& column = model.columns()[static_cast<size_t>(c)];
            SCOPED_TRACE(column.header.toStdString());
            // A column with design width 0 passes this check at any size and skips the header and
            // cell checks below.
            EXPECT_GE(header->sectionSize(c), twipsToPixels(column.width));
            if (column.width == 0) continue;
            EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c));
            // The 問題 column is held only to its design width and its header, not to the width of
            // its cells.
            if (column.header != QStringLiteral("問題")) {
                const QAbstractItemView* cells = view;
                EXPECT_GE(header->sectionSize(c), cells->sizeHintForColumn(c));
            }
        }
    }
    static int sum(const std::vector<int>& values) {
        return std::accumulate(values.begin(), values.end(), 0);
    }

    ProgramState state;
    RecordingSettingsStore settings;
    const QuestionListModel* shown = nullptr;
    // Three rows of the pass but only two recorded answers, so the third row's answer cell is
    // empty.
    ReviewPass pass{{4, 2, 3}, {-1, 0, 0}, 3, {QStringLiteral("北京"), QStringLiteral("ナポリ")}};
};

TEST_F(QuestionListWindowTest, ReviewListShowsThePassUnderItsCaptionAndMenu) {
    open(true, [](QuestionListWindow& window) {
        EXPECT_EQ(window.objectName(), QStringLiteral("frmQList"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("問題のおさらい - sekai.mnr"));
        EXPECT_TRUE(window.isModal());
        const Qt::WindowFlags flags = window.windowFlags();
        EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);

        auto* end = window.findChild<QAction*>(QStringLiteral("mlEnd"));
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->text(), QStringLiteral("終了(&X)"));
        ASSERT_NE(window.findChild<QMenuBar*>(), nullptr);
        EXPECT_TRUE(window.findChild<QMenuBar*>()->actions().contains(end));

        QTreeView* view = list(window);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(headers(view), QStringList({"問", "判", "No.", "重", "分野", "定", "率", "状況",
                                              "問題", "正解", "解答"}));
        ASSERT_EQ(view->model()->rowCount(), 3);
        EXPECT_EQ(cell(view, 0, 0), QStringLiteral("1"));
        EXPECT_EQ(cell(view, 0, 1), QStringLiteral("○ "));
        EXPECT_EQ(cell(view, 0, 2), QStringLiteral("4"));
        EXPECT_EQ(cell(view, 0, 6), QStringLiteral("58"));
        EXPECT_EQ(cell(view, 1, 1), QStringLiteral("× "));
        EXPECT_EQ(cell(view, 1, 9), QStringLiteral("ローマ"));
        EXPECT_EQ(cell(view, 0, 8), QStringLiteral("中国 <b>首都</b>"));
        EXPECT_EQ(cell(view, 1, 10), QStringLiteral("ナポリ"));
        EXPECT_EQ(cell(view, 2, 10), QString()) << "no answer recorded";
        EXPECT_FALSE(view->isSortingEnabled());
        EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    });
}

TEST_F(QuestionListWindowTest, AllQuestionsListOpensAtTheDefaultPlaceAndFillsTheWindow) {
    open(false, [](QuestionListWindow& window) {
        EXPECT_EQ(window.objectName(), QStringLiteral("frmAllQList"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("問題の一覧/花子さんの成績 - sekai.mnr"));
        // The stored size is the outer one, frame included.
        EXPECT_EQ(window.frameGeometry().size(), QSize(twipsToPixels(9555), twipsToPixels(3435)));
        EXPECT_EQ(window.pos(), QPoint(twipsToPixels(15), twipsToPixels(1440)));

        QTreeView* view = list(window);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(headers(view),
                  QStringList({"No.", "重", "分野", "定", "率", "状況", "問題", "正解"}));
        EXPECT_EQ(view->model()->rowCount(), 5);
        EXPECT_EQ(cell(view, 4, 2), QString()) << "category 0";
        EXPECT_EQ(view->x(), 0);
        EXPECT_EQ(view->width(), window.width());
        // The list runs from x 0 across the full width and down to the last row; bottom() is
        // height − 1.
        EXPECT_EQ(view->geometry().bottom(), window.height() - 1);
        expectListInside(window);
    });
}

TEST_F(QuestionListWindowTest, FileWithoutCategoriesShowsNoCategoryColumn) {
    // With no categories, column 2 (分野) shrinks to width 0.
    state.QuestionSet.KindCount = 0;
    open(false,
         [](QuestionListWindow& window) { EXPECT_EQ(list(window)->header()->sectionSize(2), 0); });
}

TEST_F(QuestionListWindowTest, ResizingKeepsTheListInsideEvenBelowTheFrameSize) {
    open(false, [](QuestionListWindow& window) {
        // Sizes down to 1×1, smaller than the frame itself needs, must still keep the list inside
        // the window and as wide as it.
        for (const QSize& size : {QSize(300, 200), QSize(6, 30), QSize(1, 1), QSize(700, 40)}) {
            window.resize(size);
            QApplication::processEvents();
            SCOPED_TRACE(window.width());
            expectListInside(window);
            EXPECT_EQ(list(window)->width(), window.width());
        }
    });
}

TEST_F(QuestionListWindowTest, ClosingSavesThePlaceAndSizeTheNextListOpensWith) {
    int outerWidth = 0;
    open(false, [&outerWidth](QuestionListWindow& window) {
        window.move(40, 60);
        window.resize(500, 300);
        QApplication::processEvents();
        outerWidth = window.frameGeometry().width();
        // Triggering 終了 closes the window, which writes Left, Top, Height and Width in that order;
        // the width is the outer frame width in twips.
        window.findChild<QAction*>(QStringLiteral("mlEnd"))->trigger();
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(settings.writes,
              QStringList({"ListWin/Left", "ListWin/Top", "ListWin/Height", "ListWin/Width"}));
    EXPECT_EQ(settings.raw().value(QStringLiteral("ListWin/Width")).toString(),
              SettingsStore::numberText(pixelsToTwips(outerWidth)));

    // The list of a pass then opens at the place and size the all-questions list saved, since both
    // use the ListWin entries.
    open(true, [](QuestionListWindow& window) {
        EXPECT_EQ(window.pos(), QPoint(40, 60));
        EXPECT_EQ(window.size(), QSize(500, 300));
    });
}

TEST_F(QuestionListWindowTest, ColumnsAreWideEnoughForTheirHeadersAndCells) {
    // Figures that the designed widths cannot hold: three- and four-digit cells, a long answer.
    state.Questions(4).Tei = 1234;
    state.Questions(3).Texts[2] = QStringLiteral("?") + QString(12, u'あ');
    pass.answers[1] = QString(15, u'い');
    for (bool review : {true, false}) {
        SCOPED_TRACE(review ? "review" : "all questions");
        open(review, [this](QuestionListWindow& window) {
            QApplication::processEvents();
            expectReadableColumns(list(window), *shown);
        });
    }
}

TEST_F(QuestionListWindowTest, QuestionAndAnswerColumnsTakeTheSpareWidth) {
    open(false, [](QuestionListWindow& window) {
        QTreeView* view = list(window);
        window.resize(780, 400);
        QApplication::processEvents();
        const std::vector<int> wide = widths(view);
        // The columns together fill the viewport exactly. Narrowing the window takes width only
        // from columns 6 and 7, 問題 and 正解 in this list, and the six before them keep theirs.
        EXPECT_EQ(sum(wide), view->viewport()->width()) << "the columns fill the list";
        window.resize(500, 400);
        QApplication::processEvents();
        const std::vector<int> narrow = widths(view);
        for (size_t c : {size_t{6}, size_t{7}}) EXPECT_GT(wide[c], narrow[c]) << c;
        for (size_t c = 0; c < 6; ++c) EXPECT_EQ(wide[c], narrow[c]) << c;
    });
}

TEST_F(QuestionListWindowTest, AHugeOrFarStoredPlaceIsKeptOnTheScreen) {
    for (const char* key : {"ListWin/Width", "ListWin/Height", "ListWin/Left", "ListWin/Top"})
        settings.raw().setValue(QString::fromLatin1(key), QStringLiteral(" 99999999"));
    open(false, [](QuestionListWindow& window) {
        const QRect area = window.screen()->availableGeometry();
        EXPECT_LE(window.width(), area.width());
        EXPECT_LE(window.height(), area.height());
        EXPECT_TRUE(area.contains(window.frameGeometry()));
    });
    // A far-left place with a width that fits keeps the 6000-twip width and is only moved back
    // onto the screen.
    settings.raw().setValue(QStringLiteral("ListWin/Left"), QStringLiteral(" -99999999"));
    settings.raw().setValue(QStringLiteral("ListWin/Width"), QStringLiteral(" 6000"));
    open(true, [](QuestionListWindow& window) {
        EXPECT_EQ(window.frameGeometry().width(), twipsToPixels(6000));
        EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));
    });
}

}  // namespace
