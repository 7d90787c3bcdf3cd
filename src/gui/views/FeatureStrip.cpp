/*
 * Shows one tool-button badge per page feature, in a horizontal row kept to the left by a trailing
 * stretch. SetFeatures deletes the previous badges and builds new ones in the order of the list it
 * is given. Each badge gets a coloured icon from its kind's mark, a count and a rich-text tooltip.
 * The strip hides itself when the list is empty. Badges recovers the buttons by walking the
 * layout, and SetFeatures clears through it, so any tool button in the row is treated as a badge.
 */
#include "gui/views/FeatureStrip.h"

#include "gui/widgets/CommandIcons.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

// The name stays a C string that is only marked for translation here; SetFeatures translates it
// with tr.
struct Look
{
    const char* mark;
    const char* name;
    QColor colour;
};

// The badge and the name of each kind of feature.
Look LookOf(const QString& type)
{
    // Types are compared exactly, in this order; a type matching none of them falls through to the
    // grey "+" badge named "Other".
    if (type == research::kFeaturePeopleAlsoAsk)
        return {"?", QT_TRANSLATE_NOOP("CFeatureStrip", "People also ask"), QColor(0x1e, 0x88, 0xe5)};
    if (type == research::kFeatureRelatedSearches)
        return {"RS", QT_TRANSLATE_NOOP("CFeatureStrip", "Related searches"), QColor(0x43, 0xa0, 0x47)};
    if (type == research::kFeatureFeaturedSnippet)
        return {"FS", QT_TRANSLATE_NOOP("CFeatureStrip", "Featured snippet"), QColor(0xfb, 0x8c, 0x00)};
    // Top and bottom ads share the mark "Ad" and differ only in colour and name.
    if (type == research::kFeatureAdTop)
        return {"Ad", QT_TRANSLATE_NOOP("CFeatureStrip", "Ads above the results"), QColor(0xe5, 0x39, 0x35)};
    if (type == research::kFeatureAdBottom)
        return {"Ad", QT_TRANSLATE_NOOP("CFeatureStrip", "Ads below the results"), QColor(0xad, 0x14, 0x57)};
    if (type == research::kFeatureLocalPack)
        return {"L", QT_TRANSLATE_NOOP("CFeatureStrip", "Places"), QColor(0x00, 0x89, 0x7b)};
    if (type == research::kFeatureKnowledgePanel)
        return {"K", QT_TRANSLATE_NOOP("CFeatureStrip", "Knowledge panel"), QColor(0x5e, 0x35, 0xb1)};
    if (type == research::kFeatureAiOverview)
        return {"AI", QT_TRANSLATE_NOOP("CFeatureStrip", "AI overview"), QColor(0x39, 0x49, 0xab)};
    if (type == research::kFeatureVideo)
        return {"V", QT_TRANSLATE_NOOP("CFeatureStrip", "Videos"), QColor(0xc6, 0x28, 0x28)};
    if (type == research::kFeatureNews)
        return {"N", QT_TRANSLATE_NOOP("CFeatureStrip", "News"), QColor(0x6d, 0x4c, 0x41)};
    if (type == research::kFeatureImages)
        return {"I", QT_TRANSLATE_NOOP("CFeatureStrip", "Images"), QColor(0x00, 0x83, 0x8f)};
    return {"+", QT_TRANSLATE_NOOP("CFeatureStrip", "Other"), QColor(0x75, 0x75, 0x75)};
}

QString ToolTip(const QString& name, const PageFeature& feature)
{
    // The tooltip is rich text, so the name, the owner sentence and each line are escaped and any
    // markup in them shows literally.
    QString tip = QStringLiteral("<b>") + name.toHtmlEscaped() + QStringLiteral("</b>");
    if (!feature.owner.isEmpty())
        tip += QStringLiteral(" — ") + CFeatureStrip::tr("owned by %1").arg(feature.owner).toHtmlEscaped();
    // Items come first, then addresses, one per line; empty lines are skipped.
    for (const QStringList* list : {&feature.items, &feature.addresses}) {
        for (const QString& line : *list) {
            if (!line.isEmpty())
                tip += QStringLiteral("<br>") + line.toHtmlEscaped();
        }
    }
    return tip;
}

} // namespace

CFeatureStrip::CFeatureStrip(QWidget* parent) : QWidget(parent), m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(4, 1, 4, 1);
    m_row->setSpacing(2);
    // The stretch stays the last item, because badges are inserted at count() - 1, just before it.
    m_row->addStretch(1);
    // Hidden until SetFeatures gets a non-empty list.
    hide();
}

void CFeatureStrip::SetFeatures(const PageFeatures& features)
{
    // The old badges go out of the layout and are deleted before the new ones are built.
    for (QToolButton* badge : Badges()) {
        m_row->removeWidget(badge);
        delete badge;
    }
    for (const PageFeature& feature : features) {
        const Look look = LookOf(feature.type);
        const QString name = tr(look.name);
        // The count is the larger of the item and address counts, at least 1: 3 items and 5
        // addresses show "5", and neither shows "1".
        const qsizetype count = qMax<qsizetype>(1, qMax(feature.items.size(), feature.addresses.size()));
        auto* badge = new QToolButton(this);
        badge->setObjectName(QStringLiteral("feature_") + feature.type);
        badge->setAutoRaise(true);
        badge->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        badge->setIcon(BadgeIcon(QString::fromLatin1(look.mark), look.colour));
        // A trailing "*" marks a feature with an owner, e.g. "5*".
        badge->setText(feature.owner.isEmpty() ? QString::number(count) : QString::number(count) + u'*');
        badge->setToolTip(ToolTip(name, feature));
        badge->setAccessibleName(name + u' ' + QString::number(count));
        // NoFocus keeps the badges from taking keyboard focus away from the list below.
        badge->setFocusPolicy(Qt::NoFocus);
        // Inserting before the stretch keeps the badges in list order at the left.
        m_row->insertWidget(m_row->count() - 1, badge);
    }
    setVisible(!features.isEmpty());
}

QList<QToolButton*> CFeatureStrip::Badges() const
{
    QList<QToolButton*> badges;
    for (int i = 0; i < m_row->count(); ++i) {
        // The stretch item has no widget; qobject_cast of that null gives null, so only buttons
        // are collected.
        if (auto* badge = qobject_cast<QToolButton*>(m_row->itemAt(i)->widget()))
            badges.append(badge);
    }
    return badges;
}
