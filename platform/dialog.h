// Modal dialogs from the program's dialog resources, with the Windows calls the
// game's dialog procedures use. Each dialog gets its own window, laid out in
// dialog units for an 8-point sans-serif font; its controls are drawn and
// clicked here and reach the procedure as Windows messages.
//
// The resources are text, one control a line:
//   dialog ID WIDTH HEIGHT "caption"
//   font POINTS "face"
//   KIND ID X Y WIDTH HEIGHT "text"
// KIND is defpushbutton, pushbutton, ltext, groupbox, listbox or autocheckbox;
// ID -1 is a control without an id; '#' starts a comment line; "" in a text is
// one double quote.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef intptr_t INT_PTR;

// The program module: where its resources are.
struct module_record {
  const char* resource_text = nullptr;
};
typedef const module_record* HINSTANCE;

typedef INT_PTR (*DLGPROC)(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

#define MAKEINTRESOURCEW(id) (reinterpret_cast<const WCHAR*>(static_cast<uintptr_t>(static_cast<WORD>(id))))
#define LOWORD(v) (static_cast<WORD>(static_cast<uintptr_t>(v) & 0xFFFF))
#define HIWORD(v) (static_cast<WORD>((static_cast<uintptr_t>(v) >> 16) & 0xFFFF))
#define MAKEWPARAM(low, high) (static_cast<WPARAM>((static_cast<DWORD>(static_cast<WORD>(high)) << 16) | static_cast<WORD>(low)))

#define IDCANCEL 2

#define WM_CLOSE 0x0010
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111

#define BN_CLICKED 0
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BST_UNCHECKED 0
#define BST_CHECKED 1

#define LB_ERR (-1)
#define LB_ADDSTRING 0x0180
#define LB_RESETCONTENT 0x0184
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_GETTOPINDEX 0x018E
#define LB_SETTOPINDEX 0x0197
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2

// Runs the dialog until its procedure calls EndDialog; answers EndDialog's
// value, or -1 when the dialog is not in the resources or cannot be shown.
// With the headless backend no window opens: the clicks queued by
// dialog_queue_headless_click are made in order, then the default push button
// is pressed.
INT_PTR DialogBoxParamW(HINSTANCE instance, const WCHAR* name, HWND owner, DLGPROC proc, LPARAM init_param);
BOOL EndDialog(HWND dialog, INT_PTR result);
HWND GetDlgItem(HWND dialog, int id);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);

// For tests: a dialog built from the resources with no window; WM_INITDIALOG
// has been sent. Null when the dialog is not in the resources.
HWND dialog_create_windowless(HINSTANCE instance, const WCHAR* name, DLGPROC proc, LPARAM init_param);
// A click on a control as the user would make it: a check box toggles, a list
// line (line >= 0) is selected; then the procedure gets the notification.
void dialog_click(HWND dialog, int id, int line = -1);
// Control `index` in the order of the resource: its id, its rectangle in dialog
// units and its text; false past the last control.
bool dialog_control_at(HWND dialog, int index, int* id, RECT* units, const WCHAR** text);
// The dialog's own size in dialog units.
void dialog_size_units(HWND dialog, int* width, int* height);
bool dialog_has_ended(HWND dialog);
INT_PTR dialog_result(HWND dialog);
void dialog_destroy(HWND dialog);

void dialog_queue_headless_click(int id);
void dialog_clear_headless_clicks();
// DialogBoxParamW calls so far.
int dialog_shown_count();
