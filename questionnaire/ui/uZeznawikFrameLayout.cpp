/*
 * Plain calculations for the questionnaire tab: each function takes its measurements or tree as
 * arguments, returns a fresh result and keeps no state between calls. Scales come from comparing
 * available width with minimum widths, in list order, so a later frame can override an earlier
 * one. The overview tree is flattened top-down into rows that carry the source entry's Ref.
 */
#include "questionnaire/ui/uZeznawikFrameLayout.h"

#include <algorithm>
#include <cmath>

namespace uZeznawikLayout {

TContentLayout ContentLayout(double ContentWidth, const std::vector<TContentChild>& Children) {
  TContentLayout r;
  r.Scales.assign(Children.size(), 1.0);
  long long h = 0;
  for (std::size_t i = 0; i < Children.size(); ++i) {
    const TContentChild& c = Children[i];
    h += c.Height;
    if (c.Kind == TChildKind::TopicFrame && c.MinWidth > 0 && ContentWidth < c.MinWidth) {
      // Width 600 against a MinWidth of 800 gives 0.75; heights totalling 600 then become 450.
      const double k = ContentWidth / c.MinWidth;
      r.Scales[i] = k;
      r.S = k;
    }
  }
  // A second pass, because S is final only after every topic frame has been seen.
  for (std::size_t i = 0; i < Children.size(); ++i)
    if (Children[i].Kind == TChildKind::CollectionFrame) r.Scales[i] = r.S;
  r.Height = static_cast<int>(std::lround(static_cast<double>(h) * r.S));
  return r;
}

int ClampLeftLayoutWidth(int Width) { return std::clamp(Width, kLeftLayoutMinWidth, kLeftLayoutMaxWidth); }

TLeftScaleResult LeftLayoutScale(const TLeftScaleInput& In) {
  TLeftScaleResult r;
  r.Scale = In.CurrentScale;
  r.HideStopValue = In.HideStopValue;
  if (In.ContentEmpty) {
    r.HideStopValue = In.FixedScale != -1 ? In.FixedScale : 1.0;
    if (In.Scale) r.Scale = r.HideStopValue;
  } else {
    for (double minWidth : In.FrameMinWidths) {
      const double need = In.LeftWidth + minWidth + In.SplitterWidth;
      if (need <= In.MainWidth) {
        if (In.Scale) r.Scale = 1;
        continue;
      }
      // Left 300, frame 800, splitter 3 and main 1000 need 1103, so the panel must lose 103: 197 /
      // 300 is about 0.66.
      const double target = In.LeftWidth - (need - In.MainWidth);
      const double f = In.FixedScale != -1
                           ? In.FixedScale
                           : std::max(In.LeftWidth > 0 ? target / In.LeftWidth : kLeftLayoutMinScale, kLeftLayoutMinScale);
      if (r.Scale == f) continue;
      if (In.FixedScale == -1) r.HideStopValue = f;
      // Under the mouse the panel may grow but not shrink; HideStopValue has already been updated.
      if (In.MouseOverLeft) {
        if (In.Scale && r.Scale < f) r.Scale = f;
      } else if (In.Scale) {
        r.Scale = f;
      }
    }
  }
  r.SplitterEnabled = r.Scale == 1;
  return r;
}

namespace {

// Replaces only CR LF pairs; a lone line feed stays.
QString OneLine(QString Text) { return Text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")); }

void Button(std::vector<TOverviewRow>& Rows, const TOverviewEntry& E, int Indent) {
  Rows.push_back({TOverviewRowKind::Button, OneLine(E.Text), Indent, kOverviewRowHeight, E.Ref});
}

}  // namespace

std::vector<TOverviewRow> OverviewRows(const TOverviewEntry* Section) {
  std::vector<TOverviewRow> rows;
  if (!Section) return rows;
  rows.push_back({TOverviewRowKind::Header, Section->Text, 0, kOverviewHeaderHeight, Section->Ref});
  if (Section->Text == kOverviewSkladkiSection) {
    Button(rows, *Section, 0);
    return rows;
  }
  for (const TOverviewEntry& c : Section->Children) {
    const bool hasForms = std::any_of(c.Children.begin(), c.Children.end(),
                                      [](const TOverviewEntry& d) { return d.FormulItem; });
    // Without form children the entry is one button, and its children get no rows.
    if (!hasForms) {
      Button(rows, c, 0);
      continue;
    }
    int x = 0;
    if (c.FormulItem) {
      Button(rows, c, 0);
      x = 40;
    } else {
      rows.push_back({TOverviewRowKind::SubHeader, c.Text, 0, kOverviewRowHeight, c.Ref});
    }
    for (const TOverviewEntry& d : c.Children) {
      if (!d.FormulItem) continue;
      // Forms sit at 40 below a button or 0 below a subheader, their children 40 further in.
      Button(rows, d, x);
      for (const TOverviewEntry& e : d.Children) Button(rows, e, x + 40);
    }
  }
  return rows;
}

}  // namespace uZeznawikLayout
