/*
 * Checks the delimited-text reader one record at a time: the line each record starts on, whether
 * it is a "#" comment line, whether a quote was left open, and its fields. readAll drains the
 * reader with one separator, and expectRecords compares the result against a table. A second test
 * covers firstDataLine.
 */
#include <gtest/gtest.h>

#include "deckimport/DelimitedReader.h"

namespace {

struct Expected {
    int line;
    bool comment;
    bool unclosedQuote;
    QStringList fields;
};

std::vector<Expected> readAll(const QString& text, QChar separator) {
    DelimitedReader reader(text);
    std::vector<Expected> records;
    DelimitedRecord record;
    // One DelimitedRecord is reused; next() returns false once the text is used up, and each
    // record is copied out before the next call.
    while (reader.next(separator, record))
        records.push_back({record.line, record.comment, record.unclosedQuote, record.fields});
    return records;
}

void expectRecords(const QString& text, QChar separator, const std::vector<Expected>& expected) {
    SCOPED_TRACE(text.toStdString());
    const std::vector<Expected> got = readAll(text, separator);
    // ASSERT stops the test on a size mismatch, so the loop below never indexes past either
    // vector.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].line, expected[i].line);
        EXPECT_EQ(got[i].comment, expected[i].comment);
        EXPECT_EQ(got[i].unclosedQuote, expected[i].unclosedQuote);
        EXPECT_EQ(got[i].fields, expected[i].fields);
    }
}

TEST(DelimitedReaderTest, FieldsQuotesAndLineEnds) {
    const struct {
        QString text;
        QChar separator;
        std::vector<Expected> records;
    } cases[] = {
        {"a,b\r\nc,d\n", u',', {{1, false, false, {"a", "b"}}, {2, false, false, {"c", "d"}}}},
        {"a\tb,c\rd\te", u'\t', {{1, false, false, {"a", "b,c"}}, {2, false, false, {"d", "e"}}}},
        // Doubled quotes, a separator and line breaks (CR LF, LF) inside quotes.
        {"\"say \"\"hi\"\"\",\"x,y\"\n\"one\r\ntwo\nthree\",z\nnext,row",
         u',',
         {{1, false, false, {"say \"hi\"", "x,y"}},
          {2, false, false, {"one\ntwo\nthree", "z"}},
          {5, false, false, {"next", "row"}}}},
        // Empty lines are skipped, empty fields kept; a quote inside unquoted text is text.
        {"\n\na,,\"\"\n\nb\"c,d",
         u',',
         {{3, false, false, {"a", "", ""}}, {5, false, false, {"b\"c", "d"}}}},
        // "#" lines are handed over whole; a quoted "#" is a field.
        {"#separator:comma\n\"#1\",x",
         u',',
         {{1, true, false, {"#separator:comma"}}, {2, false, false, {"#1", "x"}}}},
        {"a,\"open\nb,c", u',', {{1, false, true, {"a", "open\nb,c"}}}},
        // Text after a closing quote stays with its field.
        {"\"a\"b,c", u',', {{1, false, false, {"ab", "c"}}}},
    };
    for (const auto& c : cases) expectRecords(c.text, c.separator, c.records);
}

TEST(DelimitedReaderTest, FirstDataLineSkipsDirectivesAndEmptyLines) {
    DelimitedReader reader(u"#separator:tab\n\n#html:true\nq\ta\n");
    // The directive and empty lines before "q\ta" are passed over, and the line comes back without
    // its line break.
    EXPECT_EQ(reader.firstDataLine(), u"q\ta");
    // A text that holds only directives gives an empty first data line.
    EXPECT_TRUE(DelimitedReader(u"#only\n").firstDataLine().isEmpty());
}

}  // namespace
