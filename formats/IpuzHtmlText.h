#pragma once

#include <QString>

// The texts of an ipuz file (title, clues) may hold a little HTML: what
// Grivlo writes is escaped so that it reads back as itself, and what other
// programs wrote is reduced to the plain text a slot file holds.
namespace Ipuz {

// "&", "<" and ">" as entities, so that a clue like "1 < 2" is not a tag.
QString escapeHtml(const QString& text);

// A clue as ipuz allows it (a little HTML) turned into plain text: tags
// dropped, a line break a blank, control codes gone, entities into their
// characters.
QString plainText(const QString& html);

} // namespace Ipuz
