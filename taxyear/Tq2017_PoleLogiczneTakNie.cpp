/*
 * Fills a yes/no choice with its two options and reports, as a low error, an empty addressee box
 * when all errors are asked for.
 */
#include "taxyear/Tq2017_PoleLogiczneTakNie.h"

void TPoleLogiczneTakNie::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Tak = AddEnum<TItemTak>();
  Tak->SetCaption(QStringLiteral("Tak"));
  Tak->SetMemberName(QStringLiteral("Tak"));
  Nie = AddEnum<TItemNie>();
  Nie->SetCaption(QStringLiteral("Nie"));
  Nie->SetMemberName(QStringLiteral("Nie"));
}

void TNaczelnikAdresowaniaZgloszenia::DoCheck() {
  TPFTekst3500::DoCheck();
  // With CheckAllErrors() false, an empty box passes silently.
  if (CheckAllErrors() && Empty()) {
    AddErr(errLow,
           TUserMsg{QStringLiteral("Nie podano naczelnika urzędu skarbowego, do którego jest adresowane zgłoszenie."),
                    QString()});
  }
}
