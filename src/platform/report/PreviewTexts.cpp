/*
 * Provides the preview's five-language captions and the report's own messages. Each caption
 * literal holds five "|"-ended fields; SplitField picks one by its 1-based number, and
 * PreviewCaptionText trims the spaces around it.
 */
#include "platform/report/PreviewTexts.h"

#include <QStringList>

#include "platform/text/TextTable.h"

// Splits the whole text and returns field n-1 of the list. For example, SplitField(2, "a|b|c",
// "|") gives "b", and SplitField(4, "a|b|c", "|") gives an empty text.
QString SplitField(int n, const QString& text, const QString& separator) {
  constexpr int kMaxFields = 101;
  // Refuses an n outside 1..101, and any empty separator, before splitting.
  if (n <= 0 || n > kMaxFields || separator.isEmpty()) return QString();
  const QStringList fields = text.split(separator);
  return n <= fields.size() ? fields[n - 1] : QString();
}

namespace {

// Each literal holds German, English, Spanish, Italian and French, each followed by "|".
const char* PreviewLiteral(int id) {
  switch (id) {
    // The "&" marks the letter Qt underlines as the button's keyboard shortcut.
    case 1: return "&Schließen  |  &Close  |  &Cerrar  |  &Chiudere  |  &Fermer |";
    case 3: return "Drucken  |  Print  |  Imprimir  |  Stampa  |  Imprimer  |";
    case 4: return "Optimale Größe  |  Optimum Size  |  Tamaño óptimo  |  Dimensioni ottimali  |  Taille optimale  |";
    case 5: return "Größe 100%  |  100% Size  |  100%  |  100%  |  100%  |";
    case 6: return "Auf Breite anpassen  |  Fit page width  |  Ajustar ancho de página  |  Adatta larghezza pagina  |  Digne page largeur  |";
    case 7: return "Erste Seite  |  First Page  |  Primera Página  |  Prima Pagina  |  Première page  |";
    case 8: return "Vorherige Seite  |  Previous Page  |  Página anterior  |  Pagina precedente  |  Page précédente  |";
    case 9: return "Nächste Seite  |  Next Page  |  Página siguiente  |  Pagina successiva  |  Page suivante  |";
    case 10: return "Letzte Seite  |  Last Page  |  Última Página  |  Ultima pagina  |  Dernière page  |";
    case 11: return "Druckeinstellungen  |  Printer Options  |  Opciones de la impresora  |  Opzioni della stampante  |  Options de l imprimante  |";
    case 12: return "Druck abbrechen | Cancel the report | Despezonar imprimir | Interrompere stampare  | Annuler imprimer |";
    case 15: return "Druckvorschau: | Print Preview: | Previsión imprimir: | Previsione stampare: | bande-annonce imprimer: |";
    case 16: return "Schließen  |  Close  |  Cerrar  |  Chiudere  |  Fermer |";
    // The strip of page thumbnails, as a screen reader names it.
    case 18: return "Seiten  |  Pages  |  Páginas  |  Pagine  |  Pages  |";
    // An id without a literal gives nullptr, which PreviewCaptionText turns into an empty text.
    default: return nullptr;
  }
}

}  // namespace

QString PreviewCaptionText(int id, int language) {
  const char* literal = PreviewLiteral(id);
  // Because every literal ends with "|", splitting gives six fields with an empty last one, so
  // only languages 1..5 reach a text.
  if (!literal || language < 1 || language > 5) return QString();
  // For example, id 3 with language 2 picks "  Print  ", which trimmed() turns into "Print".
  return SplitField(language, QString::fromUtf8(literal), QStringLiteral("|")).trimmed();
}

QString ReportMessageText(int id, int language) {
  return TextTable::Get(QStringLiteral("QuickRep")).Ids(id, language);
}
