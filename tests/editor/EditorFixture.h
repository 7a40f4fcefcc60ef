#pragma once
// An editor in a temporary home, not shown and without its modal loop: the host form exists (its
// start timer stopped), the view has a fixed size, and helpers write test pictures.

#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QToolButton>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "app/fAm.h"
#include "editor/fBildModul.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/KeepAlive.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/PictureListBox.h"
#include "support/TempHome.h"

// A picture with a gradient and a disc, so that scaled copies can be told apart from plain fills.
inline QImage TestPicture(int w, int h, QColor tint = QColor(200, 80, 40)) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, tint);
  g.setColorAt(1, QColor(30, 90, 200));
  p.fillRect(img.rect(), g);
  p.setBrush(Qt::yellow);
  p.drawEllipse(QPointF(w / 2.0, h / 2.0), w / 5.0, h / 5.0);
  return img;
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::make_unique<TempHome>();
    home_->WriteFile(".local/share/HALVARD-SOFT/BrivonaStudio_2/LanguageIsSet.ini", "ENGLISH\r\n");
    Am()->Timer1->stop();
    // An earlier test may have closed the program in this process: each test starts with it running.
    SetProgramEnding(false);
    editor = BildModulForm();
    editor->ViewLEADImage->resize(800, 600);
    SetMessageDialogResponder([this](const MessageDialogRequest& r) {
      messages << r.message;
      return int(mrOk);
    });
    pictures = QDir(home_->Home()).filePath("pictures") + '/';
    QDir().mkpath(pictures);
  }
  void TearDown() override {
    SetMessageDialogResponder({});
    DestroyLongLivedForms();
    home_.reset();
  }

  // Writes a picture file in the pictures folder (format by extension) and returns its path.
  QString WritePicture(const QString& name, const QImage& img, int formatCode = 0) {
    const QString path = pictures + name;
    const QString ext = QFileInfo(name).suffix().toLower();
    if (formatCode == 0) {
      formatCode = ext == "png" ? 75 : ext == "bmp" ? 6 : ext == "gif" ? 2 : (ext == "tif" || ext == "tiff") ? 17 : 23;
    }
    const int bits = formatCode == 2 ? 8 : (formatCode == 75 && img.hasAlphaChannel()) ? 32 : 24;
    EXPECT_EQ(SaveImageFile(img, path, formatCode, bits, 4), 1) << name.toStdString();
    return path;
  }

  // Appends a row for a picture of the pictures folder, as the adding routes make it.
  void AppendRow(const QString& name, const QImage& img) {
    WritePicture(name, img);
    editor->Session().LastOpenFolder = pictures;
    const Result<PictureRow> row = editor->Session().MakeWorkingCopy(name);
    ASSERT_TRUE(row) << row.detail().toStdString();
    editor->AddListItem(*row, true);
  }

  QString SettingsDir() const { return editor->SettingsDir(); }

  // The editor's showing in one of its two interfaces (texts, ribbon or classic controls).
  void ShowEditor(bool ribbon) {
    home_->WriteFile(".local/share/HALVARD-SOFT/BrivonaStudio_2/program.ini",
                     ribbon ? "[SETTINGS]\r\nRibbonMode=1\r\n" : "[SETTINGS]\r\nRibbonMode=0\r\n");
    AppContext().ProgramDir = QStringLiteral(BRIVONA_BIN_DIR "/");
    editor->FormShow();
    ASSERT_EQ(editor->RibbonMode, ribbon);
  }

  // Triggers a control of a command's row by its name: a menu action, a ribbon button ("dxBar..."),
  // or another button; it must be enabled.
  void Trigger(const QString& name) {
    if (auto* action = editor->findChild<QAction*>(name)) {
      ASSERT_TRUE(action->isEnabled()) << name.toStdString();
      action->trigger();
      return;
    }
    QAbstractButton* button =
        name.startsWith("dxBar") ? editor->RibbonButton(name) : editor->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isEnabled()) << name.toStdString();
    button->click();
  }

  // The list is still the one picture "a.jpg" (80 x 60) opened from `pictures`, on show and
  // ready to be saved.
  void ExpectTheOpenedPictureStays() {
    ASSERT_EQ(editor->FileListBox->Count(), 1);
    EXPECT_EQ(editor->CurrentRow().displayName, "a.jpg");
    EXPECT_EQ(editor->ShownFile, "a.jpg");
    EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(80, 60));
    EXPECT_TRUE(editor->SaveOneSpeedButton->isEnabled());
    EXPECT_EQ(editor->Session().LastOpenFolder, pictures);
  }

  std::unique_ptr<TempHome> home_;
  TBildModulForm* editor = nullptr;
  QString pictures;
  QStringList messages;
};
