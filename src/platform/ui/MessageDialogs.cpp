#include "platform/ui/MessageDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/os/HDV_Execute.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/DialogFrame.h"

namespace {

MessageDialogResponder& Responder() {
  static MessageDialogResponder r;
  return r;
}

struct ButtonInfo {
  TMsgDlgBtn button;
  const char* name;      // component name
  const char* captions;  // German|English|Spanish|Italian|French|
  int result;
};

// In the order the buttons appear.
const ButtonInfo kButtons[] = {
    {TMsgDlgBtn::mbYes, "Yes", "&Ja|&Yes|&S\u00ed|&S\u00ed|&Oui|", mrYes},
    {TMsgDlgBtn::mbNo, "No", "&Nein|&No|&No|&No|&Non|", mrNo},
    {TMsgDlgBtn::mbOK, "OK", "OK|OK|OK|OK|OK|", mrOk},
    {TMsgDlgBtn::mbCancel, "Cancel", "Abbrechen|&Cancel|&Interrupci\u00f3n|&Annulla|&Annuler|", mrCancel},
    {TMsgDlgBtn::mbAbort, "Abort", "&Abbrechen|&Cancel|&Interrupci\u00f3n|&Annulla|&Annuler|", mrAbort},
    {TMsgDlgBtn::mbRetry, "Retry", "&Wiederholen|&Retry|&Reintentar|&Riprova|&R\u00e9essayer|", mrRetry},
    {TMsgDlgBtn::mbIgnore, "Ignore", "&Ignorieren|&Ignore|&Ignorar|&Ignora|&Ignorer|", mrIgnore},
    {TMsgDlgBtn::mbAll, "All", "&Alle|&All|&Todas|&Tutto|&Tous|", mrAll},
    {TMsgDlgBtn::mbNoToAll, "NoToAll", "&Alle Nein|&All No|&No todos los|&Tutti i n.|&Tous les non|", mrNoToAll},
    {TMsgDlgBtn::mbYesToAll, "YesToAll",
     "Ja f\u00fcr &alle|Yes to &All|S\u00ed a &todo|S\u00ec a &tutto|Oui \u00e0 &tout|", mrYesToAll},
    {TMsgDlgBtn::mbHelp, "Help", "&Hilfe|&Help|&Ayuda|&Aiuto|&Aider|", mrNone},
};

const ButtonInfo& InfoOf(TMsgDlgBtn button) {
  for (const ButtonInfo& info : kButtons)
    if (info.button == button) return info;
  return kButtons[2];
}

// The message window: Esc gives the cancel button's result, the title bar gives 2, Ctrl+C copies
// title, message and buttons as text.
class TMessageForm : public QDialog {
 public:
  using QDialog::QDialog;

  QLabel* message = nullptr;
  QList<QPushButton*> buttons;
  QPushButton* cancelButton = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->matches(QKeySequence::Copy)) {
      CopyToClipboard();
      return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
      if (cancelButton) cancelButton->click();
      return;
    }
    QDialog::keyPressEvent(e);
  }

  void closeEvent(QCloseEvent* e) override {
    setResult(mrCancel);
    QDialog::closeEvent(e);
  }

  void reject() override { done(mrCancel); }

 private:
  void CopyToClipboard() {
    const QString divider = QStringLiteral("---------------------------\n");
    QString text = divider + windowTitle() + '\n' + divider + message->text() + '\n' + divider;
    for (QPushButton* b : buttons) text += MessageText(b->text()) + QStringLiteral("   ");
    text += '\n' + divider;
    QGuiApplication::clipboard()->setText(text);
  }
};

// The message's lines are broken between words, and inside a word only where the word alone is
// wider than a line (a long path or file name): the box is never wider than the room it is given.
QTextOption MessageTextOption(const QFont& font, Qt::Alignment alignment) {
  QTextOption option(alignment & Qt::AlignHorizontal_Mask);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTabStopDistance(8 * QFontMetricsF(font).horizontalAdvance(QLatin1Char('x')));
  return option;
}

// Lays `text` out in lines at most `width` wide; gives the widest line's width and the height.
QSize LayOutMessage(QTextLayout& layout, const QString& text, int width) {
  layout.setText(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator));
  layout.beginLayout();
  qreal y = 0, widest = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
    widest = std::max(widest, line.naturalTextWidth());
  }
  layout.endLayout();
  return QSize(int(std::ceil(widest)), int(std::ceil(y)));
}

class TMessageLabel : public QLabel {
 public:
  using QLabel::QLabel;

  // The size the text takes in lines at most `width` wide.
  static QSize TextSize(const QFont& font, const QString& text, int width) {
    QTextLayout layout(QString(), font);
    layout.setTextOption(MessageTextOption(font, Qt::AlignLeft));
    return LayOutMessage(layout, text, width);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect room = contentsRect();
    QTextLayout layout(QString(), font());
    layout.setTextOption(MessageTextOption(font(), QStyle::visualAlignment(layoutDirection(), alignment())));
    LayOutMessage(layout, text(), room.width());
    layout.draw(&painter, room.topLeft());
  }
};

// Average character size of a font, as the classic dialog units use it.
QSize AverageCharSize(const QFontMetrics& fm) {
  const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return QSize(fm.horizontalAdvance(alphabet) / 52, fm.height());
}

int MulDiv(int a, int b, int c) { return int((qint64(a) * b + c / 2) / c); }

// The program's title, as its dialogs carry it; before the program has told it, the
// application's name.
QString PlainMessageTitle() {
  const QString product = CurrentDialogFrameValues().ProductTitle;
  if (!product.trimmed().isEmpty()) return product;
  const QString name = QGuiApplication::applicationDisplayName();
  return name.trimmed().isEmpty() ? QStringLiteral(" ") : name;
}

}  // namespace

QString MessageText(const QString& tableText) {
  QString plain;
  plain.reserve(tableText.size());
  for (qsizetype i = 0; i < tableText.size(); ++i) {
    if (tableText[i] != QLatin1Char('&')) plain += tableText[i];
    else if (i + 1 < tableText.size() && tableText[i + 1] == QLatin1Char('&')) plain += tableText[++i];
  }
  return plain;
}

void SetMessageDialogResponder(MessageDialogResponder responder) { Responder() = std::move(responder); }

QString GetDelimitedItem(int n, const QString& text, QChar delimiter) {
  if (n < 1) return QString();
  int start = 0;
  for (int item = 1; item <= 100; ++item) {
    int end = text.indexOf(delimiter, start);
    if (item == n) return end < 0 ? text.mid(start) : text.mid(start, end - start);
    if (end < 0) break;
    start = end + 1;
  }
  return QString();
}

QString SelectLanguageText(const QString& fiveLanguageText) {
  const int n = std::clamp(LanguageDispatcher::Instance().LanguageIndex(), 1, 5);
  return GetDelimitedItem(n, fiveLanguageText, '|');
}

QString GetLocalizedButtonCaption(TMsgDlgBtn button) {
  return SelectLanguageText(QString::fromUtf8(InfoOf(button).captions));
}

QString GetLocalizedDialogCaption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return SelectLanguageText(QStringLiteral("Warnung|Warning|Advertencia|Attenzione|Avertissement|"));
    case TMsgDlgType::mtError: return SelectLanguageText(QStringLiteral("Fehler|Error|Error|Errore|Erreur|"));
    case TMsgDlgType::mtInformation:
      return SelectLanguageText(QString::fromUtf8("Informationen|Information|Informaci\u00f3n|Informazioni|Information|"));
    case TMsgDlgType::mtConfirmation:
      return SelectLanguageText(QString::fromUtf8("Best\u00e4tigung|Confirmation|confirmaci\u00f3n|Conferma|Confirmation|"));
    case TMsgDlgType::mtCustom: break;
  }
  return QString();
}

QDialog* BuildMessageDialog(const QString& message, TMsgDlgType type, const QList<TMsgDlgBtn>& buttons,
                            QWidget* parent) {
  auto* form = new TMessageForm(parent);
  form->setObjectName(QStringLiteral("MessageForm"));
  form->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  form->setLayoutDirection(QApplication::layoutDirection());
  const bool rtl = form->layoutDirection() == Qt::RightToLeft;

  // The box speaks in the interface's scale, as every dialog does.
  const int scale = CurrentDialogFrameValues().ScalePercent;
  if (scale > 0 && scale != 100) {
    QFont font = form->font();
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * scale / 100.0);
    else font.setPixelSize(MulDiv(font.pixelSize(), scale, 100));
    form->setFont(font);
  }
  const QFontMetrics fm(form->font());
  const QSize avg = AverageCharSize(fm);
  const int horzMargin = MulDiv(8, avg.width(), 4), vertMargin = MulDiv(8, avg.height(), 8);
  const int horzSpacing = MulDiv(10, avg.width(), 4), vertSpacing = MulDiv(10, avg.height(), 8);
  const int buttonHeight = MulDiv(14, avg.height(), 8), buttonSpacing = MulDiv(4, avg.width(), 4);

  QList<const ButtonInfo*> used;
  for (const ButtonInfo& info : kButtons)
    if (buttons.contains(info.button)) used.append(&info);
  int buttonWidth = MulDiv(50, avg.width(), 4);
  for (const ButtonInfo* info : used)
    buttonWidth = std::max(buttonWidth, fm.horizontalAdvance(MessageText(GetLocalizedButtonCaption(info->button))) + 8);

  // The message, wrapped to half the screen (the screen of the window the box belongs to).
  QScreen* screen = parent && parent->window()->screen() ? parent->window()->screen() : QGuiApplication::primaryScreen();
  const QRect screenRect = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const QRect textRect(QPoint(0, 0), TMessageLabel::TextSize(form->font(), message, screenRect.width() / 2));
  QStyle::StandardPixmap iconKind = QStyle::SP_CustomBase;
  switch (type) {
    case TMsgDlgType::mtWarning: iconKind = QStyle::SP_MessageBoxWarning; break;
    case TMsgDlgType::mtError: iconKind = QStyle::SP_MessageBoxCritical; break;
    case TMsgDlgType::mtInformation: iconKind = QStyle::SP_MessageBoxInformation; break;
    case TMsgDlgType::mtConfirmation: iconKind = QStyle::SP_MessageBoxQuestion; break;
    case TMsgDlgType::mtCustom: break;
  }
  const bool hasIcon = iconKind != QStyle::SP_CustomBase;
  // A message taller than the screen can take (a long list of files) scrolls inside the box, so that
  // the box and its buttons stay on the screen. The window's title bar and frame are allowed for.
  const int decoration = std::max(48, 2 * fm.height() + 16);
  const int roomForText = std::max(fm.height(), screenRect.height() - decoration - buttonHeight - vertSpacing - vertMargin * 2);
  const bool scrolls = textRect.height() > roomForText;
  QSize textBlock = textRect.size();
  if (scrolls) {
    const int scrollBar = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form);
    textBlock = QSize(textRect.width() + scrollBar + 2, roomForText / fm.height() * fm.height());
  }
  int iconTextWidth = textBlock.width(), iconTextHeight = textBlock.height();
  if (hasIcon) {
    iconTextWidth += 32 + horzSpacing;
    iconTextHeight = std::max(iconTextHeight, 32);
  }
  const int count = int(used.size());
  const int buttonGroupWidth = count > 0 ? count * buttonWidth + buttonSpacing * (count - 1) : 0;
  const int clientWidth = std::max(iconTextWidth, buttonGroupWidth) + horzMargin * 2;
  const int clientHeight = iconTextHeight + buttonHeight + vertSpacing + vertMargin * 2;
  auto place = [&](QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(rtl ? clientWidth - x - width : x, y, width, height);
  };

  // Every box has a title: the type's, else (the plain box) the program's, as its dialogs have.
  const QString title = GetLocalizedDialogCaption(type);
  form->setWindowTitle(title.isEmpty() ? PlainMessageTitle() : title);
  // A screen reader announces the box by its title, or by its message where it has none, and
  // reads the message with it.
  form->setAccessibleName(title.isEmpty() ? message.simplified() : title);
  form->setAccessibleDescription(message);
  if (hasIcon) {
    auto* image = new QLabel(form);
    image->setObjectName(QStringLiteral("Image"));
    image->setPixmap(form->style()->standardIcon(iconKind, nullptr, form).pixmap(32, 32));
    place(image, horzMargin, vertMargin, 32, 32);
  }
  auto* label = new TMessageLabel(message);
  label->setObjectName(QStringLiteral("Message"));
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
  const int textLeft = horzMargin + (hasIcon ? 32 + horzSpacing : 0);
  if (scrolls) {
    auto* scroll = new QScrollArea(form);
    scroll->setObjectName(QStringLiteral("MessageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setBackgroundRole(QPalette::Window);
    label->resize(textRect.size());
    scroll->setWidget(label);
    place(scroll, textLeft, vertMargin, textBlock.width(), textBlock.height());
  } else {
    label->setParent(form);
    place(label, textLeft, vertMargin, textRect.width(), textRect.height());
  }
  form->message = label;

  // Default button: OK, else Yes, else Retry. Cancel button: Cancel, else No, else OK.
  TMsgDlgBtn defaultButton = TMsgDlgBtn::mbHelp, cancelButton = TMsgDlgBtn::mbHelp;
  for (TMsgDlgBtn b : {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbYes, TMsgDlgBtn::mbRetry})
    if (buttons.contains(b)) { defaultButton = b; break; }
  for (TMsgDlgBtn b : {TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbOK})
    if (buttons.contains(b)) { cancelButton = b; break; }

  int x = (clientWidth - buttonGroupWidth) / 2;
  const int y = iconTextHeight + vertMargin + vertSpacing;
  QPushButton* focus = nullptr;
  for (const ButtonInfo* info : used) {
    auto* b = new QPushButton(GetLocalizedButtonCaption(info->button), form);
    b->setObjectName(QString::fromLatin1(info->name));
    place(b, x, y, buttonWidth, buttonHeight);
    x += buttonWidth + buttonSpacing;
    const int result = info->result;
    // Help has no result: it would open the help context, and the box stays open.
    if (result != mrNone) QObject::connect(b, &QPushButton::clicked, form, [form, result] { form->done(result); });
    if (info->button == defaultButton) {
      b->setDefault(true);
      focus = b;
    }
    if (info->button == cancelButton) form->cancelButton = b;
    form->buttons.append(b);
  }
  if (focus) focus->setFocus();

  form->setFixedSize(clientWidth, clientHeight);
  // Centred with its frame, and never above or left of the screen's available area.
  form->move(std::max(screenRect.left(), screenRect.left() + (screenRect.width() - clientWidth) / 2),
             std::max(screenRect.top(), screenRect.top() + (screenRect.height() - clientHeight - decoration) / 2));
  return form;
}

int MessageDlg(const QString& message, TMsgDlgType type, const QList<TMsgDlgBtn>& buttons, QWidget* parent) {
  if (Responder()) return Responder()({message, type, buttons});
  QDialog* box = BuildMessageDialog(message, type, buttons, parent);
  const int result = box->exec();
  delete box;
  return result;
}

void ShowMessage(const QString& message, QWidget* parent) {
  MessageDlg(message, TMsgDlgType::mtCustom, {TMsgDlgBtn::mbOK}, parent);
}

namespace {

// Notices of the layers below (a program that did not start) reach the user in the plain box.
const bool kDesktopNoticeShown = [] {
  Desktop().notice = [](const QString& message) { ShowMessage(message); };
  return true;
}();

}  // namespace
