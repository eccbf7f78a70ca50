#pragma once

// Six per-person deductions of the PIT/O annex asked for one amount each:
// the Internet relief, new technologies, IKZE payments, the training of
// pupils, the refund of unduly received benefits and the contributions paid
// under an activation agreement. They share one scheme: one collection per
// person with at most one item, an item whose fields follow the model
// node's answers, and a frame with one amount edit per return the amount is
// deducted on (the scale return, the lump-sum return, for IKZE also the
// flat-rate return, for new technologies the scale return only), each
// marked with the return it requires.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

#include "questionnaire/model/uZwkOdliczeniaOdPodatku.h"

#include <utility>
#include <vector>

class QLabel;
class QGridLayout;
class QVBoxLayout;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TSpeedButton;
class TTrackBar;
}  // namespace uZeznawikControls

// --- items --------------------------------------------------------------------------------------------

// The item of a single-amount topic: one field per answer of the model node,
// each known by the name of the control bound to it ("Skala", "CheckBox1").
class TZeznawikJednaKwotaItem : public TZeznawikTopicItem {
 public:
  using TModelFields = std::vector<std::pair<QString, TIntf<IZezField>>>;
  using TZeznawikTopicItem::TZeznawikTopicItem;

  // The fields in the order of ModelFields, which is also the order of the
  // frame's focus list.
  void CreateFields() override;
  void RemoveIntf() override;
  // The field of that name; nil when there is none.
  TZeznawikField* Field(const QString& Name) const;
  const std::vector<std::pair<QString, TZeznawikField*>>& NamedFields() const { return FNamedFields; }
  // The person of the model node (kdUndef without one).
  TKogoDane NodeKogo() const;

 protected:
  // The node's answers in creation order, with their fields' names.
  virtual TModelFields ModelFields() = 0;

 private:
  std::vector<std::pair<QString, TZeznawikField*>> FNamedFields;
};

class TInternetZeznawikItem : public TZeznawikJednaKwotaItem {
 public:
  TInternetZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  TIntf<IInternet> Internet() const { return Supports<IInternet>(ZezNode()); }
  TZeznawikFrameClass GetFrameClass() override;

 protected:
  TModelFields ModelFields() override;
};

class TNoweTechnologieZeznawikItem : public TZeznawikJednaKwotaItem {
 public:
  TNoweTechnologieZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  TIntf<INoweTechnologie> NoweTechnologie() const { return Supports<INoweTechnologie>(ZezNode()); }
  TZeznawikFrameClass GetFrameClass() override;

 protected:
  TModelFields ModelFields() override;
};

class TIKZEZeznawikItem : public TZeznawikJednaKwotaItem {
 public:
  TIKZEZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  TIntf<IIKZE> IKZE() const { return Supports<IIKZE>(ZezNode()); }
  TZeznawikFrameClass GetFrameClass() override;

 protected:
  TModelFields ModelFields() override;
};

class TWyszkolenieUczniowZeznawikItem : public TZeznawikJednaKwotaItem {
 public:
  TWyszkolenieUczniowZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  TIntf<IWyszkolUczniow> WyszkolenieUczniow() const { return Supports<IWyszkolUczniow>(ZezNode()); }
  TZeznawikFrameClass GetFrameClass() override;

 protected:
  TModelFields ModelFields() override;
};

class TZwrotNienalezniePobranychSwiadczenZeznawikItem : public TZeznawikJednaKwotaItem {
 public:
  TZwrotNienalezniePobranychSwiadczenZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  TIntf<IZwrotNienalezniePobranychSwiadczen> ZwrotNienalezniePobranychSwiadczen() const {
    return Supports<IZwrotNienalezniePobranychSwiadczen>(ZezNode());
  }
  TZeznawikFrameClass GetFrameClass() override;

 protected:
  TModelFields ModelFields() override;
};

class TSkladkiSpolGospZeznawikItem : public TZeznawikJednaKwotaItem {
 public:
  TSkladkiSpolGospZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  TIntf<ISkladkiSpolGosp> SkladkiSpolGosp() const { return Supports<ISkladkiSpolGosp>(ZezNode()); }
  TZeznawikFrameClass GetFrameClass() override;

 protected:
  TModelFields ModelFields() override;
};

// --- collections: the model collection's Add with the person ---------------------------------------

class TInternetZeznawikCollection : public TZeznawikTopicCollectionOf<IInternetCol, IInternet, TInternetZeznawikItem> {
 public:
  TInternetZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                              const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TNoweTechnologieZeznawikCollection
    : public TZeznawikTopicCollectionOf<INoweTechnologieCol, INoweTechnologie, TNoweTechnologieZeznawikItem> {
 public:
  TNoweTechnologieZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                     const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TIKZEZeznawikCollection : public TZeznawikTopicCollectionOf<IIKZECol, IIKZE, TIKZEZeznawikItem> {
 public:
  TIKZEZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                          const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TWyszkolenieUczniowZeznawikCollection
    : public TZeznawikTopicCollectionOf<IWyszkolUczniowCol, IWyszkolUczniow, TWyszkolenieUczniowZeznawikItem> {
 public:
  TWyszkolenieUczniowZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                        const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZwrotNienalezniePobranychSwiadczenZeznawikCollection
    : public TZeznawikTopicCollectionOf<IZwrotNienalezniePobranychSwiadczenCol, IZwrotNienalezniePobranychSwiadczen,
                                        TZwrotNienalezniePobranychSwiadczenZeznawikItem> {
 public:
  TZwrotNienalezniePobranychSwiadczenZeznawikCollection(TZeznawikBaseClass* Owner,
                                                        const TIntf<IZezCollection>& Collection,
                                                        const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TSkladkiSpolGospZeznawikCollection
    : public TZeznawikTopicCollectionOf<ISkladkiSpolGospCol, ISkladkiSpolGosp, TSkladkiSpolGospZeznawikItem> {
 public:
  TSkladkiSpolGospZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                     const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

// --- frames -------------------------------------------------------------------------------------------

// The return an edit's amount goes to (its marker); check boxes have none.
enum TJednaKwotaZeznanie : unsigned char { jkSkala, jkRyczalt, jkLiniowka, jkBrak };

// What a single-amount frame shows.
struct TJednaKwotaFrameOpis {
  struct TKwota {
    QString Name;
    QString Column;  // empty: no column caption
    TJednaKwotaZeznanie Zeznanie;
  };
  // The heading labels, each with its name.
  std::vector<std::pair<QString, QString>> Headings;
  std::vector<TKwota> Kwoty;
  bool TrackBar = true;
  // The help button's name, the analytic identifier of its entry and its hint.
  QString HelpButtonName = QStringLiteral("HelpButton");
  QString HelpAnalytic;
  QString HelpHint;
  // A second button "HelpButton" beside the one with the help entry, with no
  // action.
  bool SpareHelpButton = false;
  // A person other than the taxpayer and the spouse gets no marker (else the
  // taxpayer's).
  bool NoMarkerForOther = false;
};

class TZeznawikJednaKwotaFrame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;
  using TCheckBox = uZeznawikControls::TCheckBox;
  TZeznawikJednaKwotaFrame(const TJednaKwotaFrameOpis& Opis, QWidget* Parent);

  TZeznawikJednaKwotaItem* Item() const;
  // The amount edit or the check box bound to the field of that name.
  TEdit* Edit(const QString& Name) const;
  TCheckBox* CheckBox(const QString& Name) const;
  // A label of the frame by name ("Label1").
  QLabel* Label(const QString& Name) const;
  const TJednaKwotaFrameOpis& Opis() const { return FOpis; }

  uZeznawikControls::TTrackBar* TrackBar = nullptr;
  uZeznawikControls::TSpeedButton* HelpButton = nullptr;
  // New technologies: the second button.
  uZeznawikControls::TSpeedButton* SpareHelpButton = nullptr;

 protected:
  // Binds the edits and check boxes, sets the markers by the person of the
  // item's node and links the track bar to the two amounts.
  void ZeznawikItemChanged() override;
  void resizeEvent(QResizeEvent* Event) override;
  // Where a frame adds rows below the amounts.
  QVBoxLayout* BodyLayout() const;
  QLabel* AddLabel(const QString& Name, const QString& Text, QWidget* Parent);
  TCheckBox* AddCheckBox(const QString& Name, const QString& Text, int Tag, QWidget* Parent);
  void UpdateHeight() override;

 private:
  TJednaKwotaFrameOpis FOpis;
  QWidget* FBody;
  std::vector<std::pair<QString, TEdit*>> FEdits;
  std::vector<std::pair<QString, TCheckBox*>> FCheckBoxes;
  std::vector<std::pair<QString, QLabel*>> FLabels;
};

class TZeznawikInternetFrame : public TZeznawikJednaKwotaFrame {
 public:
  explicit TZeznawikInternetFrame(QWidget* Parent = nullptr);

  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  TCheckBox* CheckBox1;
  TCheckBox* CheckBox2;

 protected:
  // "%s" of Label2 becomes the person's word, once per frame.
  void ZeznawikItemChanged() override;
  // With both amounts empty the two edits glow and nothing else happens.
  void AcceptButtonClick() override;
};

class TNoweTechnologieFrame : public TZeznawikJednaKwotaFrame {
 public:
  explicit TNoweTechnologieFrame(QWidget* Parent = nullptr);
};

class TZeznawikIKZEFrame : public TZeznawikJednaKwotaFrame {
 public:
  explicit TZeznawikIKZEFrame(QWidget* Parent = nullptr);
};

class TZeznawikWyszkolenieUczniowFrame : public TZeznawikJednaKwotaFrame {
 public:
  explicit TZeznawikWyszkolenieUczniowFrame(QWidget* Parent = nullptr);
};

class TZeznawikZwrotNienalezniePobranychSwiadczenFrame : public TZeznawikJednaKwotaFrame {
 public:
  explicit TZeznawikZwrotNienalezniePobranychSwiadczenFrame(QWidget* Parent = nullptr);
};

class TZeznawikSkladkiSpolGospFrame : public TZeznawikJednaKwotaFrame {
 public:
  explicit TZeznawikSkladkiSpolGospFrame(QWidget* Parent = nullptr);
};

// The message shown when the user declines to make the flat-rate return an
// amount requires (the amount is lost).
inline const QString kZeznawikLiniowkaWillBeDeletedMessage = QStringLiteral(
    "Wybrano \"Nie\". Dane zostały utracone – odliczenie od podatku liniowego nie może istnieć bez zeznania "
    "głównego.");

// Gives the controller the six topics' collections.
void RegisterZeznawikOdliczeniaJednejKwoty();
void UnregisterZeznawikOdliczeniaJednejKwoty();

// The deduction topics of one person: rehabilitation, the six above, the
// abolition relief and the other deductions from income and from tax.
void RegisterZeznawikOdliczenia();
