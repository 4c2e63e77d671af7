#pragma once

#include <QString>
#include <QStringView>

// The text a field written in HTML shows: tags dropped, "<br>" and the start of a block
// ("<div>", "<p>", "<li>", "<tr>") as a line break '\n', character references decoded, and
// line breaks of the source taken as blanks (as a browser takes them). Line breaks at the
// start and the end are dropped.
QString HtmlFieldText(QStringView html);
