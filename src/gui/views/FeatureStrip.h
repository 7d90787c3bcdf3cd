#pragma once

#include "core/research/PageFeature.h"

#include <QWidget>

class QHBoxLayout;
class QToolButton;

// The page features of one engine's page above its list: a badge with a count for each kind
// (questions, related searches, ads, ...), its tooltip listing the items, the addresses cited and
// the tracked site that owns it. Hidden when the page shows none.
class CFeatureStrip : public QWidget
{
    Q_OBJECT
public:
    explicit CFeatureStrip(QWidget* parent = nullptr);

    void SetFeatures(const PageFeatures& features);
    // The shown badges, in page order.
    QList<QToolButton*> Badges() const;

private:
    QHBoxLayout* m_row;
};
