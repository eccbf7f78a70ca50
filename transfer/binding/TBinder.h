#pragma once

// The one binder: runs a form's binding calls (generated from the binding
// tables, TBindingData.h) over its calculation form and its freshly made
// data-transfer form. The form's slice of the analytic table goes first,
// then the calls of the variant the form is (the first whose check box is
// set, else the one marked otherwise). A member the calculation form does
// not have is reported (form, row, path) and its call skipped.
//
// The first form of a variant bound call by call records the variant's
// plan (TBindingPlan.h); a later form of the variant that nothing has been
// bound into yet is bound by replaying it, when its members are of the
// classes the plan was recorded over (found at the recorded positions or by
// their paths). Any other form is bound call by call, as are all forms
// while TDataTransferForm::SetBindByPlan is off.

#include "transfer/binding/TBindingData.h"

#include <QString>

#include <vector>

class TDataTransferForm;
class TFormularz;
class TFormNode;

// A member a binding could not reach.
struct TBrakCzlonu {
  QString Forma;    // the calculation class
  QString Plik;     // the table file
  int Linia = 0;    // the row's line there
  QString Sciezka;  // the member path
};

// The table of a calculation class (by its class name), or nullptr.
const TBindingFormData* ZnajdzTabelePowiazan(const QString& pKlasa);

// Binds pForm over pCalc with the table pTabela. Unreached members are
// added to pBraki when given (and always logged under "koltar.binding"; why
// a form is bound call by call in spite of a plan, under
// "koltar.binding.plan").
void PowiazZTabeli(const TBindingFormData& pTabela, TFormularz* pCalc, TDataTransferForm* pForm,
                   std::vector<TBrakCzlonu>* pBraki = nullptr);

// How forms were bound by PowiazZTabeli since the start: replayed from
// their variant's plan, bound call by call while recording it, or bound
// call by call without a plan (binding by plan switched off, members not
// those of the plan, a form not empty, a variant whose binding a plan
// cannot repeat).
struct TBindingPlanCounts {
  long Replayed = 0;
  long Recorded = 0;
  long CallByCall = 0;
};
TBindingPlanCounts BindingPlanCounts();
// Drops every variant's plan: the next form of each records it again. Forms
// bound already keep what they took from theirs.
void ForgetBindingPlans();

// The node at a member path of the tables ("A.B", "@1"/"@2" for a pair's
// first or second column) below pRoot, or nullptr.
TFormNode* ZnajdzCzlon(const TFormNode* pRoot, const QString& pSciezka);

// The tax-scale return's binding (PIT-36 or PIT-37 by its choice).
void BindPITSkalaTransfer(TFormularz* pCalc, TDataTransferForm* pForm);

// Binds pForm over pCalc with the table of the calculation class pKlasa.
void PowiazFormeZTabeli(const char* pKlasa, TFormularz* pCalc, TDataTransferForm* pForm);

// The annex's main form is a tax-scale return that is a PIT-36 (not a PIT-37).
bool MainFormIsPIT36(TFormularz* pCalc);

// The annexes PIT/B, PIT/D, PIT-2K and PIT/O.
void BindPITBTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPITDTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPIT2KTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPITOTransfer(TFormularz* pCalc, TDataTransferForm* pForm);

// The returns PIT-36L, PIT-38 and PIT-39.
void BindPIT36LTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPIT38Transfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPIT39Transfer(TFormularz* pCalc, TDataTransferForm* pForm);

// The annexes PIT/Z, PIT/ZG (in its initializing state while it is bound),
// PIT/M and SPR/MT.
void BindPITZTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPITZGTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPITMTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindSPRMTTransfer(TFormularz* pCalc, TDataTransferForm* pForm);

// The lump-sum return and its annexes (transfer/binding/BindPIT28.cpp).
void BindPIT28Transfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPIT28ATransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPIT28BTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
// The agricultural special-branch, research relief and transfer-pricing
// annexes of the business-income returns.
void BindPITDSTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPITBRTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPITTPTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
// The special-economic-zone report and its annexes (BindSSER.cpp).
void BindSSERTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindSSERATransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindSSEATransfer(TFormularz* pCalc, TDataTransferForm* pForm);
// The information forms PIT-11, PIT-R, PIT-40A/11A and PIT-8C.
void BindPIT11Transfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPITRTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPIT40A11ATransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPIT8CTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
// The receipt, the correction annex, the payment statement, the PIT-OP
// statement and its stored copy, the PIT-WZ request (the receipt, the copy
// and the request have no calculation form).
void BindUPOATransfer(TDataTransferForm* pForm);
void BindORDZUTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindUSPWTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPITOPTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPITOPBISTransfer(TDataTransferForm* pForm);
void BindPITWZTransfer(TDataTransferForm* pForm);
// The declarations PIT-16A, PIT-19A, PIT/CFC and ZAP-3 (current and older).
void BindPIT16ATransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPIT19ATransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindPITCFCTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindZAP3Transfer(TFormularz* pCalc, TDataTransferForm* pForm);
void BindZAP3OldTransfer(TFormularz* pCalc, TDataTransferForm* pForm);
