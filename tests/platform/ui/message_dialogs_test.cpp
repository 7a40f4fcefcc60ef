/*
 * Tests the message box built by BuildMessageDialog and the MessageDlg path that shows it: the
 * titles and captions of each language, growth with the interface scale, layout on the screen,
 * what screen readers announce, the result of each button, the default and Esc buttons, scrolling
 * of very tall messages, copying with Ctrl+C, and the responder hook that answers in place of the
 * user. LanguageScope sets the global language index and restores it afterwards, Build takes
 * ownership of each new box, and ButtonOf finds buttons by object name. Tests that install a
 * dialog frame source or a responder reset it to nullptr, so later tests see the defaults again.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>

#include "platform/os/HDV_Execute.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/DialogFrame.h"
#include "platform/ui/MessageDialogs.h"

namespace {

using Btn = TMsgDlgBtn;

// Sets the interface language for one test; restores it afterwards.
class LanguageScope {
 public:
  // The current index is saved before it is switched, so the destructor can restore it.
  explicit LanguageScope(int languageIndex) : saved_(LanguageDispatcher::Instance().LanguageIndex()) {
    LanguageDispatcher::Instance().SetLanguageIndex(languageIndex);
  }
  ~LanguageScope() { LanguageDispatcher::Instance().SetLanguageIndex(saved_); }

 private:
  int saved_;
};

// These numbers follow the language columns of the text tables: German first, French fifth.
constexpr int kGerman = 1, kEnglish = 2, kSpanish = 3, kItalian = 4, kFrench = 5;

// The box returned by BuildMessageDialog is handed to a unique_ptr, so each box is deleted when
// its test or loop pass ends.
std::unique_ptr<QDialog> Build(const QString& text, TMsgDlgType type, const QList<Btn>& buttons) {
  return std::unique_ptr<QDialog>(BuildMessageDialog(text, type, buttons));
}

// Buttons are looked up by object name such as "Yes" or "NoToAll", never by caption, so the lookup
// works in every language.
QPushButton* ButtonOf(QDialog* box, const char* name) { return box->findChild<QPushButton*>(name); }

}  // namespace

// Titles and button captions speak the interface language, whatever the system's language is.
TEST(MessageDialogs, TitlesAndButtonsFollowTheInterfaceLanguage) {
  const struct {
    const char* systemLocale;
    int language;
    TMsgDlgType type;
    const char* title;
    const char* yes;
    const char* no;
  } cases[] = {
      {"en_US.UTF-8", kGerman, TMsgDlgType::mtConfirmation, "Best\u00e4tigung", "&Ja", "&Nein"},
      {"de_DE.UTF-8", kEnglish, TMsgDlgType::mtConfirmation, "Confirmation", "&Yes", "&No"},
      {"C", kFrench, TMsgDlgType::mtWarning, "Avertissement", "&Oui", "&Non"},
      {"ru_RU.UTF-8", kSpanish, TMsgDlgType::mtInformation, "Informaci\u00f3n", "&S\u00ed", "&No"},
      {"fr_FR.UTF-8", kItalian, TMsgDlgType::mtError, "Errore", "&S\u00ed", "&No"},
  };
  // Both the value and whether LC_ALL was set at all are kept, because qgetenv alone cannot tell
  // an unset variable from an empty one.
  const QByteArray savedLocale = qgetenv("LC_ALL");
  const bool hadLocale = qEnvironmentVariableIsSet("LC_ALL");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.systemLocale);
    // Each case pairs a system locale with a different interface language, so a title that
    // followed the locale would fail.
    qputenv("LC_ALL", c.systemLocale);
    LanguageScope scope(c.language);
    auto box = Build("Text", c.type, {Btn::mbYes, Btn::mbNo});
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.title));
    ASSERT_NE(ButtonOf(box.get(), "Yes"), nullptr);
    EXPECT_EQ(ButtonOf(box.get(), "Yes")->text(), QString::fromUtf8(c.yes));
    EXPECT_EQ(ButtonOf(box.get(), "No")->text(), QString::fromUtf8(c.no));
    // Typed boxes carry an icon label named "Image" next to the "Message" label.
    EXPECT_NE(box->findChild<QLabel*>("Image"), nullptr);
    EXPECT_EQ(box->findChild<QLabel*>("Message")->text(), "Text");
  }
  if (hadLocale) qputenv("LC_ALL", savedLocale);
  else qunsetenv("LC_ALL");
}

// At every interface scale the box's text, its buttons' captions and the buttons themselves grow
// with the scale, as in every dialog: a box at 200 % is not written in the 100 % font.
TEST(MessageDialogs, TheBoxTakesTheInterfaceScale) {
  LanguageScope scope(kGerman);
  const QFont appFont = QApplication::font();
  // The application font's real point size is the 100 % baseline.
  QFontInfo plain(appFont);
  int lastButtonHeight = 0;
  for (int percent : {100, 150, 200}) {
    SCOPED_TRACE(percent);
    DialogFrameValues values;
    values.ScalePercent = percent;
    // The source is read while the box is built, and it is removed right after Build, so the built
    // box keeps its scaled fonts.
    SetDialogFrameSource([values] { return values; });
    auto box = Build(QString::fromUtf8("\u00c4nderungen speichern?"), TMsgDlgType::mtCustom, {Btn::mbYes, Btn::mbNo});
    SetDialogFrameSource(nullptr);
    box->show();
    for (QWidget* part : {static_cast<QWidget*>(box->findChild<QLabel*>("Message")),
                          static_cast<QWidget*>(ButtonOf(box.get(), "Yes")),
                          static_cast<QWidget*>(ButtonOf(box.get(), "No"))}) {
      ASSERT_NE(part, nullptr);
      // The tolerance of 0.6 points allows for rounding; for example, a 9-point baseline at 150 %
      // expects about 13.5.
      EXPECT_NEAR(QFontInfo(part->font()).pointSizeF(), plain.pointSizeF() * percent / 100.0, 0.6)
          << part->objectName().toStdString();
      // Button captions are measured through MessageText, so "&Ja" is measured as "Ja" without the
      // mnemonic marker.
      EXPECT_LE(part->fontMetrics().horizontalAdvance(part->objectName() == "Message"
                                                          ? static_cast<QLabel*>(part)->text()
                                                          : MessageText(static_cast<QPushButton*>(part)->text())),
                part->width())
          << part->objectName().toStdString();
    }
    QPushButton* yes = ButtonOf(box.get(), "Yes");
    EXPECT_GE(yes->height(), yes->fontMetrics().height());
    // The Yes button must be strictly taller at each step from 100 % to 150 % to 200 %.
    EXPECT_GT(yes->height(), lastButtonHeight);
    lastButtonHeight = yes->height();
    box->hide();
  }
}

TEST(MessageDialogs, DelimitedItems) {
  // Items are counted from 1; item 0 and items past the end give an empty string, and the trailing
  // delimiter adds no fourth item.
  EXPECT_EQ(GetDelimitedItem(1, "a|b|c|", '|'), "a");
  EXPECT_EQ(GetDelimitedItem(3, "a|b|c|", '|'), "c");
  EXPECT_EQ(GetDelimitedItem(4, "a|b|c|", '|'), "");
  EXPECT_EQ(GetDelimitedItem(5, "a|b|c|", '|'), "");
  EXPECT_EQ(GetDelimitedItem(0, "a|b|c|", '|'), "");
  // Without a trailing delimiter, the last item is still found.
  EXPECT_EQ(GetDelimitedItem(2, "a|b", '|'), "b");
  QString many;
  for (int i = 1; i <= 150; ++i) many += QString::number(i) + '|';
  // The list holds 150 items, yet item 101 is expected to come back empty.
  EXPECT_EQ(GetDelimitedItem(100, many, '|'), "100");
  EXPECT_EQ(GetDelimitedItem(101, many, '|'), "");
}

// Table texts are written as captions; in a message "&&" is one ampersand and a lone "&" (a
// mnemonic marker) goes.
TEST(MessageDialogs, TableTextsAsMessages) {
  const struct {
    const char* table;
    const char* message;
  } cases[] = {{"Kopieren && Einfügen", "Kopieren & Einfügen"},
               {"&Yes", "Yes"},
               {"Ja f\u00fcr &alle", "Ja f\u00fcr alle"},
               {"&&&Save", "&Save"},
               {"A && B && C", "A & B & C"},
               {"ends with &", "ends with "},
               {"no ampersand", "no ampersand"},
               {"", ""}};
  // In "&&&Save" the pair becomes one ampersand and the lone marker before S is dropped, leaving
  // "&Save".
  for (const auto& c : cases) EXPECT_EQ(MessageText(QString::fromUtf8(c.table)), QString::fromUtf8(c.message)) << c.table;
}

// The plain box carries the program's title, as its dialogs do; never an empty title bar.
TEST(MessageDialogs, PlainBoxHasTheProgramsTitleAndNoIcon) {
  LanguageScope scope(kGerman);
  // The custom type has no localised caption, so its title must come from the frame source's
  // product title.
  EXPECT_TRUE(GetLocalizedDialogCaption(TMsgDlgType::mtCustom).isEmpty());
  DialogFrameValues values;
  values.ProductTitle = "Brivona Studio 2025";
  SetDialogFrameSource([values] { return values; });
  auto box = Build("Nur ein Hinweis", TMsgDlgType::mtCustom, {Btn::mbOK});
  SetDialogFrameSource(nullptr);
  EXPECT_EQ(box->windowTitle(), "Brivona Studio 2025");
  // Before the program has told its title, the application's name stands there.
  EXPECT_FALSE(Build("Nur ein Hinweis", TMsgDlgType::mtCustom, {Btn::mbOK})->windowTitle().trimmed().isEmpty());
  // A custom box has no icon label and holds only the one OK button.
  EXPECT_EQ(box->findChild<QLabel*>("Image"), nullptr);
  EXPECT_EQ(box->findChildren<QPushButton*>().size(), 1);
  EXPECT_EQ(ButtonOf(box.get(), "OK")->text(), "OK");
}

// A screen reader announces a box by its title, or by its message where it has none, and reads
// the message with it; never a blank.
TEST(MessageDialogs, ScreenReadersAnnounceTheTitleOrTheMessage) {
  LanguageScope scope(kEnglish);
  const struct {
    const char* message;
    TMsgDlgType type;
    QList<Btn> buttons;
    const char* announced;
  } cases[] = {
      {"Image saved!", TMsgDlgType::mtCustom, {Btn::mbOK}, "Image saved!"},
      {"Save changes?", TMsgDlgType::mtCustom, {Btn::mbYes, Btn::mbNo}, "Save changes?"},
      {"Alle Bilder wurden\ngespeichert!", TMsgDlgType::mtCustom, {Btn::mbOK}, "Alle Bilder wurden gespeichert!"},
      {"Remove the background?", TMsgDlgType::mtConfirmation, {Btn::mbYes, Btn::mbNo}, "Confirmation"},
      {"The picture could not be read.", TMsgDlgType::mtError, {Btn::mbOK}, "Error"},
  };
  for (const auto& c : cases) {
    auto box = Build(QString::fromUtf8(c.message), c.type, c.buttons);
    box->show();
    // The box is shown first, so its accessible interface is taken from a visible dialog.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box.get());
    ASSERT_TRUE(a) << c.message;
    EXPECT_EQ(a->role(), QAccessible::Dialog) << c.message;
    // Typed boxes are announced by their title; custom boxes are announced by their message, with
    // the line break read as a space.
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(c.announced)) << c.message;
    // The description is the message as given, line break included.
    EXPECT_EQ(a->text(QAccessible::Description), QString::fromUtf8(c.message)) << c.message;
    box->hide();
  }
}

// Every button gives its classic result; buttons stand in the fixed order whatever the caller's
// order; the Help button keeps the box open.
TEST(MessageDialogs, ButtonsGiveTheirResults) {
  LanguageScope scope(kEnglish);
  // The caller's list is deliberately scrambled; the expected table below lists the buttons from
  // left to right.
  const QList<Btn> all = {Btn::mbHelp, Btn::mbNoToAll, Btn::mbAll, Btn::mbIgnore, Btn::mbRetry,
                          Btn::mbAbort, Btn::mbCancel, Btn::mbOK, Btn::mbNo, Btn::mbYes, Btn::mbYesToAll};
  const struct {
    const char* name;
    int result;
  } expected[] = {{"Yes", 6}, {"No", 7}, {"OK", 1}, {"Cancel", 2}, {"Abort", 3}, {"Retry", 4},
                  {"Ignore", 5}, {"All", 8}, {"NoToAll", 9}, {"YesToAll", 10}};
  // Each button in expected must stand further right than the one before, which checks the fixed
  // order.
  int lastX = -1;
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    auto box = Build("?", TMsgDlgType::mtConfirmation, all);
    // open() shows the box without blocking, so the click can be sent from the test itself.
    box->open();
    QPushButton* b = ButtonOf(box.get(), e.name);
    ASSERT_NE(b, nullptr);
    EXPECT_GT(b->x(), lastX);
    lastX = b->x();
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(box->result(), e.result);
    EXPECT_FALSE(box->isVisible());
  }
  auto box = Build("?", TMsgDlgType::mtConfirmation, all);
  box->open();
  // Help stands to the right of all the others.
  EXPECT_GT(ButtonOf(box.get(), "Help")->x(), lastX);
  QTest::mouseClick(ButtonOf(box.get(), "Help"), Qt::LeftButton);
  EXPECT_TRUE(box->isVisible());
  // In English the Abort button is expected to read "&Cancel".
  EXPECT_EQ(ButtonOf(box.get(), "Abort")->text(), "&Cancel");
}

// Default button: OK, else Yes, else Retry. Esc: Cancel, else No, else OK. The title bar: 2.
TEST(MessageDialogs, DefaultAndCancelButtons) {
  LanguageScope scope(kEnglish);
  const struct {
    QList<Btn> buttons;
    const char* defaultButton;
    int escResult;  // -1: Esc leaves the box open
  } cases[] = {
      {{Btn::mbYes, Btn::mbNo}, "Yes", mrNo},
      {{Btn::mbYes, Btn::mbNo, Btn::mbCancel}, "Yes", mrCancel},
      {{Btn::mbOK, Btn::mbCancel}, "OK", mrCancel},
      {{Btn::mbOK}, "OK", mrOk},
      {{Btn::mbYes, Btn::mbNo, Btn::mbOK}, "OK", mrNo},
      {{Btn::mbAbort, Btn::mbRetry, Btn::mbIgnore}, "Retry", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.defaultButton);
    auto box = Build("?", TMsgDlgType::mtWarning, c.buttons);
    box->show();
    for (QPushButton* b : box->findChildren<QPushButton*>())
      EXPECT_EQ(b->isDefault(), b->objectName() == QLatin1String(c.defaultButton)) << b->objectName().toStdString();
    // Esc gives the result of the Cancel button, else No, else OK; with none of these the box
    // stays open.
    QTest::keyClick(box.get(), Qt::Key_Escape);
    if (c.escResult < 0) {
      EXPECT_TRUE(box->isVisible());
    } else {
      EXPECT_FALSE(box->isVisible());
      EXPECT_EQ(box->result(), c.escResult);
    }
    auto again = Build("?", TMsgDlgType::mtWarning, c.buttons);
    again->show();
    // Return presses the default button, so the result follows from the expected default name.
    QTest::keyClick(again.get(), Qt::Key_Return);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(again->result(), c.defaultButton == QLatin1String("OK") ? mrOk
                               : c.defaultButton == QLatin1String("Yes") ? mrYes : mrRetry);
    auto closed = Build("?", TMsgDlgType::mtWarning, c.buttons);
    closed->show();
    closed->close();
    // Closing the box through its window gives mrCancel, whatever buttons it has.
    EXPECT_EQ(closed->result(), mrCancel);
  }
}

TEST(MessageDialogs, LongMessageWrapsToHalfTheScreenAndButtonsAreCentred) {
  LanguageScope scope(kEnglish);
  // Four hundred repetitions of "word " make about 2000 characters, far wider than half of any
  // screen.
  const QString longText = QString("word ").repeated(400);
  auto box = Build(longText, TMsgDlgType::mtInformation, {Btn::mbOK, Btn::mbCancel});
  QLabel* message = box->findChild<QLabel*>("Message");
  // The label may be at most half as wide as the primary screen's available area.
  const int half = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
  EXPECT_LE(message->width(), half);
  EXPECT_GT(message->height(), 3 * message->fontMetrics().height());
  const QLabel* icon = box->findChild<QLabel*>("Image");
  // The message starts more than 32 pixels to the right of the icon's left edge.
  EXPECT_GT(message->x(), icon->x() + 32);
  // The text block sits above the button row.
  QPushButton* ok = ButtonOf(box.get(), "OK");
  QPushButton* cancel = ButtonOf(box.get(), "Cancel");
  EXPECT_GT(ok->y(), message->geometry().bottom());
  EXPECT_EQ(ok->y(), cancel->y());
  // The gap left of OK equals the gap right of Cancel within one pixel; right() is the last pixel,
  // hence the − 1.
  EXPECT_NEAR(ok->x(), box->width() - cancel->geometry().right() - 1, 1);
  EXPECT_LE(ok->geometry().bottom(), box->height());
}

// A name longer than half the screen (a picture's name may have 255 bytes) is broken inside the
// word, so the box stays within the screen's available width with the whole message shown.
TEST(MessageDialogs, ALongNameIsBrokenAndTheBoxStaysOnTheScreen) {
  LanguageScope scope(kEnglish);
  // The name has 20 + 250 + 4 = 274 characters without a space, so it cannot wrap at a word break.
  const QString name = QStringLiteral("/home/user/pictures/") + QString(250, 'p') + QStringLiteral(".jpg");
  for (const QString& message :
       {QString("These pictures could not be opened:\n" + name + ": The file could not be written."),
        QString(name + "\nThe file could not be written. (No such file or directory)")}) {
    SCOPED_TRACE(message.toStdString());
    for (TMsgDlgType type : {TMsgDlgType::mtCustom, TMsgDlgType::mtError}) {
      auto box = Build(message, type, {Btn::mbOK});
      box->show();
      QApplication::processEvents();
      const QRect area = box->screen()->availableGeometry();
      // frameGeometry includes the window's title bar and borders, so the whole window must fit
      // the available area.
      EXPECT_TRUE(area.contains(box->frameGeometry())) << box->frameGeometry().width() << " wide";
      auto* label = box->findChild<QLabel*>("Message");
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), message);
      EXPECT_LE(label->width(), area.width() / 2);
      EXPECT_TRUE(box->rect().contains(label->geometry()));
      // Broken into lines, the name takes more than one, and every line is in the label.
      const QFontMetrics fm(label->font());
      const int nameWidth = fm.horizontalAdvance(name);
      // This is a lower bound on the lines: one per newline plus one, and one more for each full
      // label width the name needs; for example, a name twice the label's width adds 2.
      const int lines = message.count('\n') + 1 + nameWidth / label->width();
      EXPECT_GE(label->height(), lines * fm.height());
    }
  }
}

// A message naming many files (the opening of a folder of damaged pictures) is taller than the
// screen: at every interface scale the box lies on the screen's available area with its OK button,
// and the message scrolls inside it, every line within reach. A short message does not scroll.
TEST(MessageDialogs, AMessageTallerThanTheScreenScrollsAndTheBoxFits) {
  LanguageScope scope(kGerman);
  QString message = QString::fromUtf8("Diese Bilder konnten nicht ge\u00f6ffnet werden:");
  // A heading and 80 long lines make a message taller than the 1000-pixel screen.
  for (int i = 1; i <= 80; ++i)
    message += QStringLiteral("\nUrlaub_an_der_Nordsee_mit_der_ganzen_Familie_%1.jpg: ").arg(i) +
               QString::fromUtf8("Das Bild ist besch\u00e4digt oder unvollst\u00e4ndig.");
  const QFont appFont = QApplication::font();
  for (int percent = 100; percent <= 200; percent += 10) {
    SCOPED_TRACE(percent);
    QFont scaled = appFont;
    // The scale is applied through the application font, in steps of 10 % from 100 % to 200 %.
    scaled.setPointSizeF(appFont.pointSizeF() * percent / 100.0);
    QApplication::setFont(scaled);
    for (TMsgDlgType type : {TMsgDlgType::mtCustom, TMsgDlgType::mtError}) {
      auto box = Build(message, type, {Btn::mbOK});
      box->show();
      QApplication::processEvents();
      const QRect area = box->screen()->availableGeometry();
      // The test relies on the 1600×1000 available area of the widget tests' screen and stops on
      // any other screen.
      ASSERT_EQ(area.size(), QSize(1600, 1000)) << "the widget tests' screen";
      EXPECT_TRUE(area.contains(box->frameGeometry()))
          << box->frameGeometry().y() << " " << box->frameGeometry().height();
      QPushButton* ok = ButtonOf(box.get(), "OK");
      EXPECT_TRUE(box->rect().contains(ok->geometry()));
      EXPECT_TRUE(area.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
      // The whole message is in the label, and the scroll bar reaches its last line.
      auto* label = box->findChild<QLabel*>("Message");
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), message);
      // boundingRect wraps the text at the label's width and gives the height the whole text
      // needs; a shorter label would cut off the last lines.
      const int need = label->fontMetrics()
                           .boundingRect(QRect(0, 0, label->width(), 0), Qt::TextWordWrap | Qt::TextExpandTabs, message)
                           .height();
      EXPECT_GE(label->height(), need);
      auto* scroll = box->findChild<QScrollArea*>("MessageScroll");
      ASSERT_NE(scroll, nullptr);
      EXPECT_TRUE(box->rect().contains(QRect(scroll->mapTo(box.get(), QPoint(0, 0)), scroll->size())));
      // The scroll range equals the label's height minus the visible height, so scrolling to the
      // maximum shows the last line.
      EXPECT_EQ(scroll->verticalScrollBar()->maximum(), label->height() - scroll->viewport()->height());
      EXPECT_LT(scroll->geometry().bottom(), ok->y());
      // Enter still gives OK.
      QTest::keyClick(box.get(), Qt::Key_Return);
      EXPECT_EQ(box->result(), mrOk);
    }
    auto small = Build("Nur ein Hinweis", TMsgDlgType::mtCustom, {Btn::mbOK});
    // A message that fits is built without any QScrollArea.
    EXPECT_EQ(small->findChild<QScrollArea*>(), nullptr);
  }
  // The original application font is put back for later tests.
  QApplication::setFont(appFont);
}

TEST(MessageDialogs, CtrlCCopiesTheBox) {
  LanguageScope scope(kGerman);
  auto box = Build("Datei fehlt", TMsgDlgType::mtError, {Btn::mbOK});
  box->show();
  // Ctrl+C puts the title, the message and the button captions on the clipboard without closing
  // the box.
  QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains("Fehler")) << copied.toStdString();
  EXPECT_TRUE(copied.contains("Datei fehlt"));
  EXPECT_TRUE(copied.contains("OK"));
  EXPECT_TRUE(box->isVisible());
}

TEST(MessageDialogs, ResponderAnswersInsteadOfTheUser) {
  MessageDialogRequest seen;
  // The responder receives each request in place of a shown box, and its return value becomes
  // MessageDlg's result.
  SetMessageDialogResponder([&](const MessageDialogRequest& r) {
    seen = r;
    return int(mrNo);
  });
  EXPECT_EQ(MessageDlg("Beenden?", TMsgDlgType::mtConfirmation, {Btn::mbYes, Btn::mbNo}), mrNo);
  EXPECT_EQ(seen.message, "Beenden?");
  EXPECT_EQ(seen.type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(seen.buttons, (QList<Btn>{Btn::mbYes, Btn::mbNo}));
  // ShowMessage goes through the same responder, as a custom box with a single OK button.
  ShowMessage("Fertig");
  EXPECT_EQ(seen.type, TMsgDlgType::mtCustom);
  EXPECT_EQ(seen.buttons, QList<Btn>{Btn::mbOK});
  SetMessageDialogResponder(nullptr);
}

TEST(MessageDialogs, MessageDlgShowsTheBoxModallyAndReturnsTheChoice) {
  LanguageScope scope(kFrench);
  QString title;
  // A zero-delay timer runs once MessageDlg's modal loop is running; it finds the open box, reads
  // its title and presses No. The ASSERT inside the lambda only leaves the lambda.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    box->findChild<QPushButton*>("No")->click();
  });
  EXPECT_EQ(MessageDlg("Quitter ?", TMsgDlgType::mtConfirmation, {Btn::mbYes, Btn::mbNo}), mrNo);
  EXPECT_EQ(title, "Confirmation");
}

TEST(Processes, FailedStartIsReportedInAPlainBox) {
  QList<MessageDialogRequest> shown;
  SetMessageDialogResponder([&](const MessageDialogRequest& r) {
    shown.append(r);
    return int(mrOk);
  });
  // Starting a program that does not exist returns −1 and reports the failure through the
  // responder.
  EXPECT_EQ(ExecuteAndWait("/", "/nonexistent/converter", {"a.jpg"}), -1);
  SetMessageDialogResponder(nullptr);
  ASSERT_EQ(shown.size(), 1);
  // The message joins "Error starting " with the program's path.
  EXPECT_EQ(shown[0].message, "Error starting /nonexistent/converter");
  EXPECT_EQ(shown[0].type, TMsgDlgType::mtCustom);
}
