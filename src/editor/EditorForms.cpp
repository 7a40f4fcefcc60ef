/*
 * Brings the editor's long-lived forms into being by calling each form's accessor and discarding
 * the result, in the fixed start-up order whose numbers the comments give.
 */
#include "editor/EditorForms.h"

#include "editor/fBildModul.h"
#include "editor/fCrop.h"
#include "editor/fQuickViewBildModul.h"
#include "editor/fRotate.h"
#include "editor/fSize.h"
#include "editor/fUndoImages.h"
#include "editor/fWizardSave.h"
#include "editor/fWizardSave2.h"
#include "effects/dialogs/fBildModulJanEffects.h"

void CreateEditorWindow() { BildModulForm(); }

void CreateEditorDialogs() {
  SaveWizzard();          // 3
  BildModulJanEffects();  // 5: never shown; its list gives the effect menu's captions
  SizeForm();             // 7
  // One call serves both numbered places.
  SaveWizzard2();  // 8 (and 11: the same form)
  RotateForm();    // 9
  UndoForm();      // 14
}

void CreateQuickView() { QuickViewForm(); }

void CreateCropForm() { CropForm(); }
