/*
 * Builds the overwrite question on the shared wizard layout: a top-aligned wrapping text and a
 * check box whose clicks reach OnAskForSaveChanged inverted. Each showing clears the box and
 * announces the text's last line as the question.
 */
#include "editor/fWizardSave2.h"

#include <QCheckBox>
#include <QLabel>

#include "platform/ui/LongLivedForms.h"

TSaveWizzard2* SaveWizzard2() { return LongLivedForm<TSaveWizzard2>(); }

TSaveWizzard2::TSaveWizzard2() : TWizardDialog(QStringLiteral("fWizardSave2"), QSize(460, 250), 250, 196) {
  setObjectName(QStringLiteral("SaveWizzard2"));
  InfoLabel = new QLabel(this);
  InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
  InfoLabel->setGeometry(115, 46, 330, 100);
  InfoLabel->setWordWrap(true);
  InfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AskForSaveCheckBox = new QCheckBox(this);
  AskForSaveCheckBox->setObjectName(QStringLiteral("AskForSaveCheckBox"));
  AskForSaveCheckBox->setGeometry(115, 154, 330, 22);
  connect(AskForSaveCheckBox, &QCheckBox::clicked, this, [this](bool checked) {
    // A ticked box reports false and an unticked one true; with no callback set, a click changes
    // nothing else.
    if (OnAskForSaveChanged) OnAskForSaveChanged(!checked);
  });
  FinishCreation();
}

void TSaveWizzard2::showEvent(QShowEvent* event) {
  // setChecked does not emit clicked, so this reset does not call OnAskForSaveChanged.
  AskForSaveCheckBox->setChecked(false);
  TWizardDialog::showEvent(event);
  // The question is the text's last line ("Replace picture?"), below the file it asks about.
  const QString text = InfoLabel->text();
  AnnounceQuestion(text.section('\n', -1), text);
}
