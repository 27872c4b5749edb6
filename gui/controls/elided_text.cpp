/*
 * Cuts the text into runs, shortens the words that are too wide and joins everything again in
 * order.
 */
#include "controls/elided_text.h"

#include <QRegularExpression>

QString ElideLongWords(const QString &text, const QFontMetrics &metrics, int width)
{
    QString shown;
    // Words and the blanks and line breaks between them, in turn.
    static const QRegularExpression pieces(QStringLiteral("\\s+|\\S+"));
    for (QRegularExpressionMatchIterator it = pieces.globalMatch(text); it.hasNext();) {
        const QString piece = it.next().captured();
        // A match has at least one character, so at(0) is valid. Blank runs pass unchanged, which
        // keeps the line breaks.
        const bool longWord = !piece.at(0).isSpace() && metrics.horizontalAdvance(piece) > width;
        shown += longWord ? metrics.elidedText(piece, Qt::ElideMiddle, width) : piece;
    }
    return shown;
}
