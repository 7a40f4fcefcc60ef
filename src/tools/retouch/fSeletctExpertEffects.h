#pragma once
// The chooser of the expert tools: eight cards, each a white panel with a check box holding the
// card's title, four lines of text and a picture. A click on any part of a card hides the
// chooser, hands the fields below to the card's tool, shows that tool modally and then closes the
// chooser; a click on the chooser's own background runs card 3. The chooser changes no picture:
// the tools answer the editor through ResultFileName and the editor's ExpertResultReady.
//
// Which tool a card opens is set from above (the editor knows the tools), through the card table:
//
//   chooser->SetCardTool(6, {[](TSeletctExpertEffectsForm& c) {
//     TRadialStretchForm* tool = RadialStretchForm();
//     tool->ResultFileName = c.ResultFileName;
//     tool->SourceFileName = c.SourceFileName;
//     tool->exec();
//   }});
//
// A card without a tool is shown disabled (so is the background click while card 3 has none).

#include "platform/ui/DialogFrame.h"

#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class TSeletctExpertEffectsForm;

struct TExpertCardTool {
  // Shows the tool modally with the chooser's fields; empty: the card has no tool yet.
  std::function<void(TSeletctExpertEffectsForm& chooser)> Show;
  // Asked first when set (the straightening card): the tool opens only when it answers 1.
  std::function<int()> Warning = {};
};

class TSeletctExpertEffectsForm : public TFrameDialog {
  Q_OBJECT

 public:
  TSeletctExpertEffectsForm();

  static constexpr int kCards = 8;

  // Written by the chooser: the tool's result becomes a new picture (true) or replaces the current
  // one (false).
  bool ResultAsNewPicture = false;
  // Written by the editor before the show.
  QString ResultFileName;
  QString CutOutBaseName;  // folder of the cut-out wizard's temporary file, ends in "/"
  QString StartFolder;
  QString SourceFileName;

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;  // the 48-pixel icon
  QLabel* HeadlineLabel = nullptr;
  QFrame* Bevel1 = nullptr;
  QFrame* Bevel2 = nullptr;
  // Card n (1..8) at index n - 1: panel BKGColor<n>Panel, its check box, memo and picture.
  std::array<QFrame*, kCards> CardPanels{};
  std::array<QCheckBox*, kCards> CardCheckBoxes{};
  std::array<QPlainTextEdit*, kCards> CardMemos{};
  std::array<QLabel*, kCards> CardImages{};
  TBitBtnNew* AbortBitBtn = nullptr;

  // The card table (cards 1..8).
  void SetCardTool(int card, TExpertCardTool tool);
  const TExpertCardTool& CardTool(int card) const;
  bool CardEnabled(int card) const;

  // Card handlers (each hides the chooser, runs the card's tool, closes the chooser).
  void RunCard(int card);
  void EffectsCheckBoxClick() { RunCard(1); }
  void ProfiCopyPasteCheckBoxClick() { RunCard(2); }
  void CloneStampCheckBoxClick() { RunCard(3); }
  void EffectBrushCheckBoxClick() { RunCard(4); }
  void FocusRadialCheckBoxClick() { RunCard(5); }
  void RadialStretchCheckBoxClick() { RunCard(6); }
  void GeraderichtenCheckBoxClick() { RunCard(7); }
  void HistogrammCheckBoxClick() { RunCard(8); }
  // A click on the chooser outside every card.
  void BackgroundClick();

  // The picture of a card, drawn by the program (210 x 124).
  static QImage CardPicture(int card);

 protected:
  void showEvent(QShowEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void UpdateCards();
  std::array<TExpertCardTool, kCards> tools_{};
};

TSeletctExpertEffectsForm* SeletctExpertEffectsForm();
