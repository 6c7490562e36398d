#include "SelectionMarkers.h"

#include <cmath>
#include <limits>

namespace {
constexpr double NONE = std::numeric_limits<double>::quiet_NaN();
}

// clang-format off
//                                                    x       y       dx     dy     sente  gote   taps   hidden  effect
const SelectionMarkerMc::Geometry SelectionDetailMc::GEOMETRY{     327.5,  245.8,  38,    38,    NONE,  NONE,  false, NONE,   true};
const SelectionMarkerMc::Geometry SelectionMc::GEOMETRY{           400,    221,    46.5,  46.5,  650,   130,   true,  500,    true};
const SelectionMarkerMc::Geometry SelectionForCommentMc::GEOMETRY{ 233,    415,    27,    27,    NONE,  NONE,  false, 500,    true};
const SelectionMarkerMc::Geometry SelectionDescriptionMc::GEOMETRY{383,    83,     42.05, 42.05, NONE,  NONE,  false, 500,    true};
const SelectionMarkerMc::Geometry SelectionGamePlayMc::GEOMETRY{   420.75, 167.95, 51.35, 51.25, 641.8, 89.8,  true,  500,    true};
const SelectionMarkerMc::Geometry SelectionRegistMc::GEOMETRY{     412.75, 123.7,  49.473,49.473,582,   45,    false, 800,    false};
// clang-format on

SelectionMarkerMc::SelectionMarkerMc(QObject *parent, const Geometry &g)
    : Clip(parent, QStringLiteral("selection_mc")), g_(g) {
    // Off the board until something is marked.
    setPos({std::isnan(g_.hiddenX) ? 500.0 : g_.hiddenX, g_.y});
}

void SelectionMarkerMc::placeAt(int file, int rank) {
    setPos({g_.x - (file - 1) * g_.dx, g_.y + (rank - 1) * g_.dy});
}

void SelectionMarkerMc::place(const QString &xyxyn) {
    if (xyxyn.size() < 4 || xyxyn == u"99999")
        return;
    const int file = xyxyn[2].digitValue();
    const int rank = xyxyn[3].digitValue();
    if (file < 1 || rank < 1)
        return;
    placeAt(file, rank);
}

void SelectionMarkerMc::placeByXybn(const QString &xybn, int kind) {
    if (xybn.size() < 3)
        return;
    if (xybn[0] != u'0') {
        placeAt(xybn[0].digitValue(), xybn[1].digitValue());
        return;
    }
    const double row = xybn[2] == u'0' ? g_.senteHand : g_.goteHand;
    if (std::isnan(row))
        return;
    setPos({g_.x - (kind - 1) * g_.dx, row});
}

void SelectionMarkerMc::unPlace() {
    if (!std::isnan(g_.hiddenX))
        setX(g_.hiddenX);
}

void SelectionMarkerMc::effect() {
    if (!g_.hasEffect)
        return;
    ++effectCount_;
    emit changed();
}

bool SelectionMarkerMc::tap(qreal, qreal) {
    if (!g_.reportsTaps)
        return false;
    if (!lockFlg && onSelection)
        onSelection();
    return true;
}

QVariantMap SelectionMarkerMc::fields() const {
    return {{QStringLiteral("lockFlg"), lockFlg}};
}
