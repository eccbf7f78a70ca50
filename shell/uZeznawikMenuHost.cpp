/*
 * Carries a person menu between two sets of types: the questionnaire's records go in, the section
 * menu window's records are built from them, and a click comes back translated the other way.
 * RecordOf turns the textual class name into a typed record, and ShowMenu opens the window only
 * when that worked for all the records.
 */
#include "shell/uZeznawikMenuHost.h"

#include "shell/uMenuForm.h"

#include "questionnaire/ui/uZeznawikMenuFrame.h"

#include <map>

namespace {

using namespace zeznawik_menu;

// The menu frame classes by the name the person menus give.
TFrameDataRecord RecordOf(const QString& ClassName, TMenuItemIDDynArray Checked) {
  using TMaker = TFrameDataRecord (*)(TMenuItemIDDynArray);
  // Built once, on the first call. A key must match the name in the person menu's record exactly,
  // and the template argument beside it decides which frame class is opened.
  static const std::map<QString, TMaker> kClasses = {
      {QStringLiteral("TPrzychodyMenuFrame_Pod"), &TFrameDataRecord::Of<TPrzychodyMenuFrame_Pod>},
      {QStringLiteral("TPrzychodyMenuFrame_Mal"), &TFrameDataRecord::Of<TPrzychodyMenuFrame_Mal>},
      {QStringLiteral("TPrzychodyZagranicaMenuFrame_Pod"), &TFrameDataRecord::Of<TPrzychodyZagranicaMenuFrame_Pod>},
      {QStringLiteral("TPrzychodyZagranicaMenuFrame_Mal"), &TFrameDataRecord::Of<TPrzychodyZagranicaMenuFrame_Mal>},
      {QStringLiteral("TOdliczeniaMenuFrame_Pod"), &TFrameDataRecord::Of<TOdliczeniaMenuFrame_Pod>},
      {QStringLiteral("TOdliczeniaMenuFrame_Mal"), &TFrameDataRecord::Of<TOdliczeniaMenuFrame_Mal>},
      {QStringLiteral("TZaliczkiMenuFrame_Pod"), &TFrameDataRecord::Of<TZaliczkiMenuFrame_Pod>},
      {QStringLiteral("TZaliczkiMenuFrame_Mal"), &TFrameDataRecord::Of<TZaliczkiMenuFrame_Mal>},
  };
  // An unknown name gives a default record, whose empty CustomMenuFrameClass is what ShowMenu
  // tests; the checked items are then dropped.
  const auto it = kClasses.find(ClassName);
  return it == kClasses.end() ? TFrameDataRecord{} : it->second(std::move(Checked));
}

class TShellZeznawikMenuHost : public uZeznawikMenu::IZeznawikMenuHost {
 public:
  void ShowMenu(QWidget* Anchor, const std::vector<uZeznawikMenu::TZeznawikMenuRecord>& Records,
                const uZeznawikMenu::TZeznawikMenuItemClickEvent& OnClick) override {
    std::vector<TFrameDataRecord> records;
    for (const uZeznawikMenu::TZeznawikMenuRecord& r : Records) {
      TMenuItemIDDynArray checked;
      // The ids are cast between two enumerations by number, so those outside the menu's range are
      // left out first. item_Unknown itself is excluded, zaliczki_PIT28 is still included.
      for (::TMenuID id : r.CheckedItems)
        if (id > zeznawik_menu::item_Unknown && id <= zeznawik_menu::zaliczki_PIT28)
          checked.push_back(static_cast<zeznawik_menu::TMenuID>(id));
      TFrameDataRecord record = RecordOf(r.CustomMenuFrameClass, std::move(checked));
      // One unknown class cancels the whole menu: with three records and the second unknown, no
      // window opens and OnClick is not called.
      if (!record.CustomMenuFrameClass) return;
      records.push_back(std::move(record));
    }
    // OnClick is captured by copy, because the caller's reference need not outlive this call. Of
    // the actions only mi_AddNew is passed on as such; others arrive as mi_OpenOrNew.
    TMenuForm::ShowMenu(Anchor, records,
                        [OnClick](TCustomMenuFrame*, TKogoDane Kogo, TMenuItemInternal Item, TMenuItemAction Action) {
                          if (OnClick)
                            OnClick(Kogo, static_cast<::TMenuID>(Item.id),
                                    Action == mi_AddNew ? uZeznawikMenu::mi_AddNew : uZeznawikMenu::mi_OpenOrNew);
                        });
  }
};

}  // namespace

void InstallZeznawikMenuHost() { uZeznawikMenu::SetZeznawikMenuHost(std::make_shared<TShellZeznawikMenuHost>()); }
