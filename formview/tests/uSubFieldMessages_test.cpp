// The messages of a box: a box whose sub-items carry messages gets its
// sub-field panel when its messages are refreshed, so that the sub-field
// boxes showing them exist; a value the item refuses stays in the box as
// typed, with the item's message.

#include "formview/tests/FormViewTesting.h"
#include "formview/uControlColor.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uSubFieldPanel.h"
#include "formview/uWidokStronFormularzy.h"
#include "platform/ProgramResources.h"
#include "vosk2lib/MessageDigest_5.h"

#include <QTest>

#include <gtest/gtest.h>

namespace uSubFieldMessages_test {

using namespace formview_test;

// The first amount box of the document with sub-boxes and a generated
// panel layout, and one of its sub-items that a text gives a message.
struct TBoxWithSubItem {
  TIntf<IDataTransferItem> Box;
  TIntf<IDataTransferItem> Sub;
};

TBoxWithSubItem FindBoxWithRefusingSubItem(TRozliczenie& r, TPITFormul* f) {
  IDataTransferForm* form = f->DataTransferForm().get();
  for (int i = 0; i < form->ItemCount(); ++i) {
    TIntf<IDataTransferItem> item = form->GetItem(i);
    if (!item || item->SubfieldCount() == 0 || item->GetSymbol().isEmpty() || item->DataType() != dtt_Currency ||
        !f->FieldIsVisible(item->GetAnalytic()))
      continue;
    const QString panel = QStringLiteral("FMX") + MD5String(f->FormulName().Symbol + item->GetAnalytic()).toUpper();
    if (!ResourceExists(panel)) continue;
    for (int s = 0; s < item->SubfieldCount(); ++s) {
      TIntf<IDataTransferItem> sub = item->GetSubField(s);
      if (!sub || sub == item || !dynamic_cast<IDataTransferCurr*>(sub.get())) continue;
      for (const char* text : {"12,34,56", "-100", "999999999999"}) {
        sub->SetAsText(QString::fromLatin1(text));
        r.ToCalculate();
        if (sub->ErrorCount() > 0) return {item, sub};
      }
      sub->SetAsText(QString());
    }
  }
  return {};
}

TEST(SubFieldMessagesTest, MessagesOfSubItemsMakeTheBoxsSubFieldPanel) {
  TServicesScope services;
  auto r = Pit37Settlement();
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  services->Settlement = r.get();
  services->FormulSettings.FormulThreadRender = false;
  const TBoxWithSubItem found = FindBoxWithRefusingSubItem(*r, pit37);
  ASSERT_TRUE(found.Box) << "a PIT-37 amount box with a panel whose sub-item refuses a text";
  services->Templates[pit37->FormulName().Symbol] = DrawFixturePdf(1);
  services->Layouts[pit37->FormulName().Symbol] = Layout({TBox{0, found.Box->GetSymbol(), 100, 100, 300, 40}});
  auto view = std::make_unique<TWidokStronFormularzy>(nullptr);
  view->resize(766, 700);
  view->AddFormul(pit37);
  view->show();
  view->RefreshAllComponents(false);
  TFormulControl* control = nullptr;
  for (TFormulControl* c : view->Formularze()[0]->StronyFormularza()[0]->ControlList())
    if (c->DataTransferItem() == found.Box) control = c;
  ASSERT_NE(control, nullptr);

  control->UpdateMessages();
  ASSERT_NE(control->SubFieldPanel(), nullptr);
  bool shown = false;
  if (TStronaFormularza* page = control->SubFieldPanel()->StronaFormularza())
    for (TFormulControl* sub : page->ControlList()) shown = shown || sub->DataTransferItem() == found.Sub;
  EXPECT_TRUE(shown) << "the sub-item with the message has its box";
  view.reset();
}

TEST(BoxMessagesTest, ARefusedValueKeepsTheTypedTextAndShowsItsMessage) {
  TServicesScope services;
  auto r = Pit37Settlement();
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  services->Settlement = r.get();
  services->FormulSettings.FormulThreadRender = false;
  TIntf<IDataTransferItem> amount = FirstEditableAmount(pit37);
  ASSERT_TRUE(amount);
  services->Templates[pit37->FormulName().Symbol] = DrawFixturePdf(1);
  services->Layouts[pit37->FormulName().Symbol] = Layout({TBox{0, amount->GetSymbol(), 100, 100, 400, 40}});
  auto view = std::make_unique<TWidokStronFormularzy>(nullptr);
  view->resize(1516, 900);
  view->AddFormul(pit37);
  view->show();
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  view->RefreshAllComponents(false);
  TFormulControl* control = view->Formularze()[0]->StronyFormularza()[0]->ControlList()[0];
  auto* edit = dynamic_cast<TFormulEdit*>(control->ControlInterface());
  ASSERT_NE(edit, nullptr);
  edit->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(edit->hasFocus());
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("12,34,56"));
  edit->clearFocus();
  ASSERT_FALSE(edit->hasFocus());

  // The item keeps the text as typed with its message; the box shows the
  // message and, focused again, the typed text to be mended.
  EXPECT_EQ(amount->GetInputValue(), QStringLiteral("12,34,56"));
  ASSERT_GT(amount->ErrorCount(), 0) << "the item refused the text with a message";
  EXPECT_NE(control->ControlColor()->Error(), TMessageTypeEnum::mteNull) << "the box shows the message";
  edit->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->text(), QStringLiteral("12,34,56")) << "the typed text stays";
  EXPECT_NE(control->ControlColor()->Error(), TMessageTypeEnum::mteNull);
  view.reset();
}

}  // namespace uSubFieldMessages_test
