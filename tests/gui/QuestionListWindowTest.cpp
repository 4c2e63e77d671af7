#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QTimer>
#include <QTreeView>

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
        const ModalWindow<QuestionListModel> modal = [&](QuestionListModel& model) {
            QuestionListWindow window(model, nullptr);
            QTimer::singleShot(0, &window, [&] {
                check(window);
                ran = true;
                if (window.isVisible()) window.close();
            });
            window.exec();
        };
        if (review)
            ShowReviewList(state, settings, ReviewPass{{4, 2, 3}, {-1, 0, 0}, 3}, modal);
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
    static std::vector<int> pixels(std::initializer_list<int> twips) {
        std::vector<int> result;
        for (int t : twips) result.push_back(twipsToPixels(t));
        return result;
    }
    static QString cell(QTreeView* view, int row, int column) {
        return view->model()->index(row, column).data().toString();
    }
    static void expectListInside(QuestionListWindow& window) {
        QTreeView* view = list(window);
        EXPECT_GE(view->width(), 0);
        EXPECT_GE(view->height(), 0);
        EXPECT_TRUE(window.rect().contains(view->geometry()) || view->size().isEmpty())
            << "list " << view->geometry().width() << "x" << view->geometry().height()
            << " in window " << window.width() << "x" << window.height();
    }

    ProgramState state;
    RecordingSettingsStore settings;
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
                                              "問題", "正解"}));
        EXPECT_EQ(widths(view), pixels({240, 130, 240, 120, 1440, 120, 280, 490, 4500, 1440}));
        ASSERT_EQ(view->model()->rowCount(), 3);
        EXPECT_EQ(cell(view, 0, 0), QStringLiteral("1"));
        EXPECT_EQ(cell(view, 0, 1), QStringLiteral("○ "));
        EXPECT_EQ(cell(view, 0, 2), QStringLiteral("4"));
        EXPECT_EQ(cell(view, 0, 6), QStringLiteral("58"));
        EXPECT_EQ(cell(view, 1, 1), QStringLiteral("× "));
        EXPECT_EQ(cell(view, 1, 9), QStringLiteral("ローマ"));
        EXPECT_FALSE(view->isSortingEnabled());
        EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    });
}

TEST_F(QuestionListWindowTest, AllQuestionsListOpensAtTheDefaultPlaceAndFillsTheWindow) {
    open(false, [](QuestionListWindow& window) {
        EXPECT_EQ(window.objectName(), QStringLiteral("frmAllQList"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("問題の一覧/花子さんの成績 - sekai.mnr"));
        EXPECT_EQ(window.size(), QSize(twipsToPixels(9555), twipsToPixels(3435)));
        EXPECT_EQ(window.pos(), QPoint(twipsToPixels(15), twipsToPixels(1440)));

        QTreeView* view = list(window);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(headers(view),
                  QStringList({"No.", "重", "分野", "定", "率", "状況", "問題", "正解"}));
        EXPECT_EQ(view->model()->rowCount(), 5);
        EXPECT_EQ(cell(view, 4, 2), QString()) << "category 0";
        EXPECT_EQ(view->x(), 0);
        EXPECT_EQ(view->size(), QSize(twipsToPixels(9555 - 120), twipsToPixels(3435 - 660)));
        expectListInside(window);
    });
}

TEST_F(QuestionListWindowTest, FileWithoutCategoriesShowsNoCategoryColumn) {
    state.QuestionSet.KindCount = 0;
    open(false,
         [](QuestionListWindow& window) { EXPECT_EQ(list(window)->header()->sectionSize(2), 0); });
}

TEST_F(QuestionListWindowTest, ResizingKeepsTheListInsideEvenBelowTheFrameSize) {
    open(false, [](QuestionListWindow& window) {
        for (const QSize& size : {QSize(300, 200), QSize(6, 30), QSize(1, 1), QSize(700, 40)}) {
            window.resize(size);
            QApplication::processEvents();
            SCOPED_TRACE(window.width());
            expectListInside(window);
            EXPECT_EQ(list(window)->width(),
                      std::max(0, twipsToPixels(pixelsToTwips(window.width()) - 120)));
        }
    });
}

TEST_F(QuestionListWindowTest, ClosingSavesThePlaceAndSizeTheNextListOpensWith) {
    open(false, [](QuestionListWindow& window) {
        window.move(40, 60);
        window.resize(500, 300);
        QApplication::processEvents();
        window.findChild<QAction*>(QStringLiteral("mlEnd"))->trigger();
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(settings.writes,
              QStringList({"ListWin/Left", "ListWin/Top", "ListWin/Height", "ListWin/Width"}));
    EXPECT_EQ(settings.raw().value(QStringLiteral("ListWin/Width")).toString(),
              SettingsStore::numberText(pixelsToTwips(500)));

    open(true, [](QuestionListWindow& window) {
        EXPECT_EQ(window.pos(), QPoint(40, 60));
        EXPECT_EQ(window.size(), QSize(500, 300));
    });
}

}  // namespace
