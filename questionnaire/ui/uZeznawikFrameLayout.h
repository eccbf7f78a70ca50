#pragma once

// The arithmetic of the questionnaire tab's layout, apart from any widget:
// the scale of topic frames narrower than their design width and the
// content's height, the shrink factor of the left panel, its width limits,
// and the rows of the section overview.

#include <QString>

#include <optional>
#include <vector>

namespace uZeznawikLayout {

enum class TChildKind : unsigned char { Other, TopicFrame, CollectionFrame };

struct TContentChild {
  TChildKind Kind = TChildKind::Other;
  double MinWidth = 0;  // topic frames only
  int Height = 0;       // at scale 1
};

struct TContentLayout {
  // Per child: its scale (children other than frames keep 1).
  std::vector<double> Scales;
  // The factor of the last topic frame that had to be drawn smaller (1:
  // none); collection frames take it.
  double S = 1;
  // The content's height: the children's heights times S.
  int Height = 0;
};

// A topic frame narrower than its MinWidth is drawn at k = content width /
// MinWidth on both axes.
TContentLayout ContentLayout(double ContentWidth, const std::vector<TContentChild>& Children);

inline constexpr int kLeftLayoutMinWidth = 250;
inline constexpr int kLeftLayoutMaxWidth = 500;
inline constexpr double kLeftLayoutMinScale = 0.2;
// The left panel's width kept between 250 and 500.
int ClampLeftLayoutWidth(int Width);

struct TLeftScaleInput {
  double LeftWidth = 0;
  double MainWidth = 0;
  double SplitterWidth = 3;
  // The fixed scale while an animation runs; -1 when none.
  double FixedScale = -1;
  double CurrentScale = 1;
  double HideStopValue = 1;
  bool MouseOverLeft = false;
  // The scale is applied (else only the stop value of the hide animation
  // is worked out).
  bool Scale = true;
  bool ContentEmpty = false;
  // The MinWidth of every topic frame of the content, in order.
  std::vector<double> FrameMinWidths;
};

struct TLeftScaleResult {
  double Scale = 1;  // the left panel's scale afterwards
  double HideStopValue = 1;
  bool SplitterEnabled = true;
};

// Never below 0.2; never shrinking while the mouse is over the panel.
TLeftScaleResult LeftLayoutScale(const TLeftScaleInput& In);

// The section overview: an entry of the tree with its children.
struct TOverviewEntry {
  QString Text;
  bool FormulItem = false;
  const void* Ref = nullptr;
  std::vector<TOverviewEntry> Children;
};

enum class TOverviewRowKind : unsigned char { Header, SubHeader, Button };

struct TOverviewRow {
  TOverviewRowKind Kind = TOverviewRowKind::Button;
  QString Text;
  int Indent = 0;
  int Height = 24;
  const void* Ref = nullptr;
  bool operator==(const TOverviewRow&) const = default;
};

inline constexpr int kOverviewHeaderHeight = 44;
inline constexpr int kOverviewRowHeight = 24;
inline const QString kOverviewSkladkiSection = QStringLiteral("Składki ZUS / KRUS");

// The rows of one section (nil: none); a button's text shows on one line.
std::vector<TOverviewRow> OverviewRows(const TOverviewEntry* Section);

}  // namespace uZeznawikLayout
