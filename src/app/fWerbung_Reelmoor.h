#pragma once
// The advert for the maker's photo-sorting product that the editor shows at its close: a window
// over the whole screen (maximised, with its title bar; Esc closes it) with the product's picture
// in the language asked for, a click on the picture opening the product's page, and a box for not
// showing the advert again (closing with it ticked leaves the marker file).

#include <functional>

#include "platform/ui/DialogFrame.h"

class QCheckBox;
class TImagenew;

class TWerbungReelmoor : public TFrameDialog {
  Q_OBJECT

 public:
  explicit TWerbungReelmoor(QWidget* parent = nullptr);

  TImagenew* ImageGR = nullptr;
  TImagenew* ImageIT = nullptr;
  TImagenew* ImageEN = nullptr;
  TImagenew* ImageES = nullptr;
  TImagenew* ImageFR = nullptr;
  // Lies over the picture on show; a click opens the product's page.
  TImagenew* ClickImage1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;

  QString MarkerPath;    // the marker written when the box is ticked at closing
  QString LanguageName;  // "GERMAN", "ENGLISH", "SPAIN", "ITALIAN" or "FRANCE"
  QString Page;          // the product's page for that language
  bool Clicked = false;  // the picture has been clicked

  // Stores the marker path and the language and shows the advert modally through `exec` (the
  // dialog's own exec() when empty); returns the modal result.
  int ShowAdvert(const QString& markerPath, const QString& languageName,
                 const std::function<int(QDialog*)>& exec = {});
  void ClickImage1Click();
  void done(int result) override;

  // The picture files beside the program, by language name (the German one in recom_GR, the
  // others in recom_EN).
  static QString PictureFile(const QString& programDir, const QString& languageName);

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // The language picture, or null before the first showing.
  TImagenew* shown_ = nullptr;
};
