#pragma once

// The other deductions of one person, from income and from tax: each one
// amount with its description for the scale returns and one for the
// lump-sum return, split between them by a slider. Both topics share the
// item and frame shape below.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

#include "questionnaire/model/uZwkOdliczeniaOdPodatku.h"

class QLabel;
namespace uZeznawikControls {
class TEdit;
class TMemo;
class TTrackBar;
}  // namespace uZeznawikControls

// The four fields of either topic, made in this order.
class TInneOdliczeniaZeznawikItem : public TZeznawikTopicItem {
 public:
  using TZeznawikTopicItem::TZeznawikTopicItem;
  void CreateFields() override;
  void RemoveIntf() override;
  // The person of the model node (kdUndef without one).
  virtual TKogoDane NodeKogo() const = 0;

  TZeznawikField* FSkala = nullptr;
  TZeznawikField* FRyczalt = nullptr;
  TZeznawikField* FOpisSkala = nullptr;
  TZeznawikField* FOpisRyczalt = nullptr;

 protected:
  struct TAnswers {
    TIntf<IZezCurrency> KwotaSkala, KwotaRyczalt;
    TIntf<IZezText> OpisSkala, OpisRyczalt;
  };
  virtual TAnswers Answers() const = 0;
};

class TInneOdliczeniaOdDochoduZeznawikItem : public TInneOdliczeniaZeznawikItem {
 public:
  TInneOdliczeniaOdDochoduZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  TIntf<IInneOdliczeniaOdDochodu> InneOdliczeniaOdDochodu() const {
    return Supports<IInneOdliczeniaOdDochodu>(ZezNode());
  }
  TKogoDane NodeKogo() const override;
  TZeznawikFrameClass GetFrameClass() override;

 protected:
  TAnswers Answers() const override;
};

class TInneOdliczeniaOdPodatkuZeznawikItem : public TInneOdliczeniaZeznawikItem {
 public:
  TInneOdliczeniaOdPodatkuZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  TIntf<IInneOdliczeniaOdPodatku> InneOdliczeniaOdPodatku() const {
    return Supports<IInneOdliczeniaOdPodatku>(ZezNode());
  }
  TKogoDane NodeKogo() const override;
  TZeznawikFrameClass GetFrameClass() override;

 protected:
  TAnswers Answers() const override;
};

class TInneOdliczeniaOdDochoduZeznawikCollection
    : public TZeznawikTopicCollectionOf<IInneOdliczeniaOdDochoduCol, IInneOdliczeniaOdDochodu,
                                        TInneOdliczeniaOdDochoduZeznawikItem> {
 public:
  TInneOdliczeniaOdDochoduZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                             const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TInneOdliczeniaOdPodatkuZeznawikCollection
    : public TZeznawikTopicCollectionOf<IInneOdliczeniaOdPodatkuCol, IInneOdliczeniaOdPodatku,
                                        TInneOdliczeniaOdPodatkuZeznawikItem> {
 public:
  TInneOdliczeniaOdPodatkuZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                             const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

// The frame of either topic; only the heading differs.
class TZeznawikInneOdliczeniaFrame : public TZeznawikBaseFrame {
 public:
  TZeznawikInneOdliczeniaFrame(const QString& Heading, QWidget* Parent);

  TInneOdliczeniaZeznawikItem* Item() const;

  QLabel* Label1;
  QLabel* Label19;
  QLabel* Label20;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  uZeznawikControls::TEdit* Skala;
  uZeznawikControls::TEdit* Ryczalt;
  uZeznawikControls::TMemo* OpisSkala;
  uZeznawikControls::TMemo* OpisRyczalt;
  uZeznawikControls::TTrackBar* TrackBar;

 protected:
  // Binds the four controls, marks the scale pair and the lump-sum pair
  // with the person's returns and links the slider to the two amounts.
  void ZeznawikItemChanged() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHeight() override;
  QWidget* FBody;
};

class TZeznawikInneOdliczeniaOdDochoduFrame : public TZeznawikInneOdliczeniaFrame {
 public:
  explicit TZeznawikInneOdliczeniaOdDochoduFrame(QWidget* Parent = nullptr);
};

class TZeznawikInneOdliczeniaOdPodatkuFrame : public TZeznawikInneOdliczeniaFrame {
 public:
  explicit TZeznawikInneOdliczeniaOdPodatkuFrame(QWidget* Parent = nullptr);
};

// Gives the controller both topics' collections.
void RegisterZeznawikInneOdliczenia();
void UnregisterZeznawikInneOdliczenia();
