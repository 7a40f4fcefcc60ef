#pragma once
// The five-language texts of the report preview.

#include <QString>

// The n-th field (counting from 1) of `text` split at `separator`; at most 101 fields are taken
// from the left. n of 0 or beyond the fields gives an empty text.
QString SplitField(int n, const QString& text, const QString& separator);

// The preview text `id` in `language` (1 German, 2 English, 3 Spanish, 4 Italian, 5 French),
// trimmed. An unknown id or language gives an empty text.
QString PreviewCaptionText(int id, int language);

// The report layer's own messages (table "QuickRep", "IDS_<id>") in the language 1..5.
QString ReportMessageText(int id, int language);
