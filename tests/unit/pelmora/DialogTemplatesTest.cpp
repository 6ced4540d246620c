// The dialog templates that both the Windows build and the simulated
// dialogs are made from: every control, in template order.
#include "resource.h"

#include <sim/ResourceScript.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kHidden = WS_VISIBLE;  // removed from kChild

struct Row {
  int id;
  const char* className;
  const char* text;
  int x, y, cx, cy;
  DWORD style;
};

void ExpectControls(const sim::DialogTemplate& dialog, const std::vector<Row>& rows) {
  ASSERT_EQ(dialog.controls.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const sim::ControlTemplate& control = dialog.controls[i];
    const Row& row = rows[i];
    SCOPED_TRACE("control #" + std::to_string(i + 1) + " \"" + row.text + "\"");
    EXPECT_EQ(control.id, row.id);
    EXPECT_EQ(control.className, row.className);
    EXPECT_EQ(control.text, row.text);
    EXPECT_EQ((std::vector<int>{control.x, control.y, control.cx, control.cy}),
              (std::vector<int>{row.x, row.y, row.cx, row.cy}));
    EXPECT_EQ(control.style, row.style);
    EXPECT_EQ(control.exStyle, 0u);
  }
}

class DialogTemplatesTest : public ::testing::Test {
 protected:
  sim::ResourceScript script = sim::ParseResourceScript(RESOURCE_SCRIPT);
};

TEST_F(DialogTemplatesTest, MainDialog) {
  const sim::DialogTemplate* dialog = script.Dialog(IDD_PELMORA_DIALOG);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->caption, "Pelmora");
  EXPECT_EQ((std::vector<int>{dialog->x, dialog->y, dialog->cx, dialog->cy}), (std::vector<int>{0, 0, 276, 284}));
  EXPECT_EQ(dialog->style, 0x90C000C0u);
  EXPECT_EQ(dialog->exStyle, static_cast<DWORD>(WS_EX_APPWINDOW));
  EXPECT_EQ(dialog->fontName, "Microsoft Sans Serif");
  EXPECT_EQ((std::vector<int>{dialog->fontSize, dialog->fontWeight, dialog->fontItalic, dialog->fontCharset}),
            (std::vector<int>{9, 400, 0, 0}));

  const DWORD button = kChild | WS_TABSTOP;
  const DWORD text = kChild | WS_GROUP;
  ExpectControls(*dialog,
                 {
                     {IDOK, "Button", "Beenden", 170, 256, 99, 21, button | BS_DEFPUSHBUTTON},
                     {IDCANCEL, "Button", "Abbrechen", 7, 7, 6, 14, (button & ~kHidden) | WS_DISABLED},
                     {IDC_RESTORE_STOCK, "Button", " Original Windows Hintergrundbild wiederherstellen", 35, 207, 183,
                      14, button},
                     {-1, "Static", "Ihre Aktuelle Bildschirmaufl\366sung:", 34, 23, 114, 8, text},
                     {IDC_IMAGE_STATIC, "Static", "Statisch", 21, 114, 28, 23, (text & ~kHidden) | WS_DISABLED},
                     {-1, "Static", "- Suchen Sie sich ein Bild aus, welches in der Gr\366sse ungef\344hr", 10, 47, 259,
                      8, text},
                     {-1, "Static", "Ihrer Bildschirmaufl\366sung entspricht.", 15, 57, 254, 8, text},
                     {-1, "Static", "- Das Bild muss das \"jpeg\" Format haben.", 10, 69, 259, 8, text},
                     {-1, "Static",
                      "- W\344hlen Sie ein Bild, welches die Gr\366\337e von 240 KB nicht \374berschreitet.", 10, 81,
                      259, 8, text},
                     {IDC_CHOOSE_IMAGE, "Button", "Bild ausw\344hlen...", 86, 115, 82, 25, button},
                     {-1, "Static", "", 7, 235, 262, 1, kChild | SS_ETCHEDHORZ},
                     {-1, "Static", "", 7, 100, 262, 1, kChild | SS_ETCHEDHORZ},
                     {IDC_RESTORE_FIRST, "Button", "Erstes Hintergrundbild wiederherstellen", 35, 177, 183, 14, button},
                     {IDC_RESOLUTION, "Static", "Statisch", 158, 23, 64, 8, text},
                     {IDC_PROGRESS, "msctls_progress32", "", 71, 151, 113, 14, kChild | WS_BORDER | PBS_SMOOTH},
                     {IDC_HELP_FIRST, "Button", "?", 223, 177, 20, 14, button},
                     {IDC_HELP_STOCK, "Button", "?", 223, 207, 20, 14, button},
                     {IDC_LOGO, "Static", "", 7, 238, 67, 44, kChild | SS_BITMAP | SS_NOTIFY},
                 });
  EXPECT_EQ(dialog->controls.back().imageId, IDB_LOGO);
}

TEST_F(DialogTemplatesTest, NoticeDialog) {
  const sim::DialogTemplate* dialog = script.Dialog(IDD_HINWEIS);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->caption, "Hinweis...");
  EXPECT_EQ((std::vector<int>{dialog->x, dialog->y, dialog->cx, dialog->cy}), (std::vector<int>{0, 0, 250, 145}));
  EXPECT_EQ(dialog->style, 0x80C800C0u);
  EXPECT_EQ(dialog->exStyle, 0u);
  EXPECT_EQ(dialog->fontName, "Microsoft Sans Serif");
  EXPECT_EQ((std::vector<int>{dialog->fontSize, dialog->fontWeight, dialog->fontItalic, dialog->fontCharset}),
            (std::vector<int>{9, 400, 0, 0}));

  const DWORD button = kChild | WS_TABSTOP;
  const DWORD text = kChild | WS_GROUP;
  ExpectControls(
      *dialog,
      {
          {IDOK, "Button", "Weiter...", 170, 108, 67, 24, button | BS_DEFPUSHBUTTON},
          {IDCANCEL, "Button", "Abbrechen", 237, 68, 6, 14, (button & ~kHidden) | WS_DISABLED},
          {IDC_NOTICE_READ, "Button", "Ich habe die Hinweise gelesen.", 25, 114, 129, 10, button | BS_AUTOCHECKBOX},
          {-1, "Static", "Verwenden Sie dieses Programm Bitte nur f\374r das Betriebssystem:", 10, 19, 233, 8, text},
          {-1, "Static", "- Windows 7 ( 32 oder 64 Bit )", 10, 38, 233, 8, text},
          {-1, "Static", "Wir \374bernehmen keinerlei Garantie, wenn Sie dieses Programm auf einem", 10, 68, 233, 8,
           text},
          {-1, "Static", "anderen Betriebssystem verwenden!", 10, 78, 152, 8, text},
      });
}

TEST_F(DialogTemplatesTest, ImagesOfTheProgram) {
  EXPECT_EQ(script.icons.count(IDR_MAINFRAME), 1u);
  EXPECT_EQ(script.bitmaps.count(IDB_LOGO), 1u);
  EXPECT_EQ(script.cursors.count(IDC_LOGO_HAND), 1u);
}

}  // namespace
