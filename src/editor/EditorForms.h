#pragma once
// The editor's long-lived forms, made by the program's start in its fixed order of all forms.

// 2: the editor window (it links itself into the application context).
void CreateEditorWindow();
// 3, 5, 7, 8 (and 11), 9, 14: the save questions, the manual effects' list, the size and rotation
// dialogs, the undo pictures.
void CreateEditorDialogs();
// 16: the full-screen quick view.
void CreateQuickView();
// 22: the crop dialog.
void CreateCropForm();
