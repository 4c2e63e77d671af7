#include <gtest/gtest.h>

#include "deckimport/HtmlFieldText.h"

namespace {

TEST(HtmlFieldTextTest, TagsBreaksAndReferences) {
    const struct {
        const char16_t* html;
        const char16_t* text;
    } cases[] = {
        {u"<b>apple</b>", u"apple"},
        {u"りんご<br>林檎<BR/>リンゴ<br />ringo", u"りんご\n林檎\nリンゴ\nringo"},
        {u"one<div>two</div><div>three</div>", u"one\ntwo\nthree"},
        {u"<div>only</div>", u"only"},
        {u"&lt;b&gt; &amp; &quot;q&quot; &apos;s&nbsp;x", u"<b> & \"q\" 's x"},
        {u"&#65;&#x3042;&#X3044;", u"Aあい"},
        // References that name nothing, and a "<" that opens no tag, stay as written.
        {u"&bogus; &#xZZ; & a < b", u"&bogus; &#xZZ; & a < b"},
        {u"1 <2 and a<b", u"1 <2 and a<b"},
        // A line break of the source is a blank, as a browser shows it.
        {u"line\r\nnext\nlast", u"line next last"},
        {u"<br><br>x<br>", u"x"},
        {u"<img src=\"a.png\">[sound:a.mp3]", u"[sound:a.mp3]"},
        {u"cut <b", u"cut <b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlFieldText(QStringView(c.html)), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.html).toStdString();
}

}  // namespace
