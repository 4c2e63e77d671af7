#pragma once

#include <QString>
#include <QStringList>
#include <limits>
#include <vector>

#include "views/MarkupSurface.h"

// A markup surface that records what is printed, with the text state in force, and measures
// every character alike: a tenth of its point size in twips per point, so 120 twips at 12 points.
// Like a real surface it keeps the old value for a font it does not know or a size <= 0.
class RecordingMarkupSurface : public MarkupSurface {
  public:
    struct Print {
        QString text;
        double x = 0;
        int line = 0;
        MarkupColor color;
        QString font;
        double size = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikethru = false;
        bool transparent = true;
    };

    explicit RecordingMarkupSurface(double width = std::numeric_limits<double>::infinity())
        : width_(width) {}

    double CurrentX() const override { return x_; }
    double Width() const override { return width_; }
    double TextWidth(const QString& text) const override {
        return static_cast<double>(text.toUcs4().size()) * size * 10;
    }
    void print(const QString& text) override {
        prints.push_back(
            {text, x_, line_, color, font, size, bold, italic, underline, strikethru, transparent});
        x_ += TextWidth(text);
    }
    void newLine() override {
        x_ = 0;
        ++line_;
    }
    void clear() override {
        x_ = 0;
        line_ = 0;
        prints.clear();
        ++clears;
    }
    void setForeColor(MarkupColor c) override {
        color = c;
        ++colorCalls;
    }
    void setFontName(const QString& name) override {
        requestedFonts << name;
        if (knownFonts.contains(name)) font = name;
    }
    void setFontSize(double points) override {
        requestedSizes.push_back(points);
        if (points > 0) size = points;
    }
    bool FontBold() const override { return bold; }
    void setFontBold(bool on) override { bold = on; }
    bool FontItalic() const override { return italic; }
    void setFontItalic(bool on) override { italic = on; }
    bool FontUnderline() const override { return underline; }
    void setFontUnderline(bool on) override { underline = on; }
    bool FontStrikethru() const override { return strikethru; }
    void setFontStrikethru(bool on) override { strikethru = on; }
    bool FontTransparent() const override { return transparent; }
    void setFontTransparent(bool on) override { transparent = on; }

    // The printed text, one entry per line (new lines from escapes and from breaking alike).
    QStringList lines() const {
        QStringList result(line_ + 1);
        for (const Print& p : prints) result[p.line] += p.text;
        return result;
    }
    QString text() const { return lines().join(u'\n'); }

    std::vector<Print> prints;
    QStringList requestedFonts;
    std::vector<double> requestedSizes;
    int clears = 0;
    int colorCalls = 0;

    QStringList knownFonts{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("ＭＳ ゴシック"),
                           QStringLiteral("ＭＳ 明朝"), QStringLiteral("System")};
    MarkupColor color;
    QString font = QStringLiteral("ＭＳ Ｐゴシック");
    double size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    bool transparent = true;

  private:
    double width_;
    double x_ = 0;
    int line_ = 0;
};
