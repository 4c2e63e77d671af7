#pragma once

#include <QString>
#include <QStringList>

#include "views/MarkupSurface.h"

// A markup surface of fixed-width characters that keeps what was printed, line by line.
class RecordingMarkupSurface : public MarkupSurface {
  public:
    explicit RecordingMarkupSurface(double width = 6000, double charWidth = 240)
        : width_(width), charWidth_(charWidth) {}

    double CurrentX() const override { return x_; }
    double Width() const override { return width_; }
    double TextWidth(const QString& text) const override { return charWidth_ * text.size(); }
    void print(const QString& text) override {
        if (lines.isEmpty()) lines << QString();
        lines.last() += text;
        x_ += TextWidth(text);
    }
    void newLine() override {
        if (lines.isEmpty()) lines << QString();
        lines << QString();
        x_ = 0;
    }
    void clear() override {
        lines.clear();
        x_ = 0;
        ++clears;
    }
    void setForeColor(MarkupColor color) override { colour = color; }
    void setFontName(const QString& name) override { fontName = name; }
    void setFontSize(double points) override { fontSize = points; }
    bool FontBold() const override { return bold_; }
    void setFontBold(bool on) override { bold_ = on; }
    bool FontItalic() const override { return italic_; }
    void setFontItalic(bool on) override { italic_ = on; }
    bool FontUnderline() const override { return underline_; }
    void setFontUnderline(bool on) override { underline_ = on; }
    bool FontStrikethru() const override { return strike_; }
    void setFontStrikethru(bool on) override { strike_ = on; }
    bool FontTransparent() const override { return transparent_; }
    void setFontTransparent(bool on) override { transparent_ = on; }

    QString text() const { return lines.join(u'\n'); }

    QStringList lines;
    int clears = 0;
    MarkupColor colour;
    QString fontName;
    double fontSize = 12;

  private:
    double width_;
    double charWidth_;
    double x_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool strike_ = false;
    bool transparent_ = false;
};
