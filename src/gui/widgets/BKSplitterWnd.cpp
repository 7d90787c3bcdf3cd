/*
 * Stores the first pane's size in the profile and puts it back. RestoreLayout reads the size into
 * a pending value, and ApplyFirstSize applies it once the splitter is shown with a real size.
 * SaveLayout, also run by the destructor, writes the size back, but only for a splitter of exactly
 * two panes.
 */
#include "gui/widgets/BKSplitterWnd.h"

#include "core/settings/Profile.h"

namespace {

const QString kHeight = QStringLiteral("Height");
const QString kWidth = QStringLiteral("Width");
constexpr int kDefaultHeight = 250;
constexpr int kDefaultWidth = 235;

} // namespace

CBKSplitterWnd::CBKSplitterWnd(CProfile& profile, Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent), m_profile(profile)
{
    setHandleWidth(4);
    setChildrenCollapsible(false);
    setFrameShape(QFrame::NoFrame);
    // The default name gives the sections "Splitter-Row" and "Splitter-Column".
    SetName(QStringLiteral("Splitter"));
}

CBKSplitterWnd::~CBKSplitterWnd()
{
    SaveLayout();
}

void CBKSplitterWnd::SetName(const QString& name)
{
    m_rowSection = name.isEmpty() ? QString() : name + QStringLiteral("-Row");
    m_columnSection = name.isEmpty() ? QString() : name + QStringLiteral("-Column");
}

int CBKSplitterWnd::FirstPaneSize() const
{
    const QList<int> list = sizes();
    return list.isEmpty() ? 0 : list.first();
}

void CBKSplitterWnd::SaveLayout()
{
    // Before the splitter was ever laid out its sizes mean nothing.
    if (m_pending >= 0)
        return;
    if (HasTwoRows() && !m_rowSection.isEmpty() && FirstPaneSize() >= 0)
        m_profile.WriteProfileInt(m_rowSection, kHeight, FirstPaneSize());
    if (HasTwoColumns() && !m_columnSection.isEmpty())
        m_profile.WriteProfileInt(m_columnSection, kWidth, FirstPaneSize());
}

void CBKSplitterWnd::RestoreLayout()
{
    if (HasTwoRows())
        m_pending = m_rowSection.isEmpty() ? kDefaultHeight
                                           : m_profile.GetProfileInt(m_rowSection, kHeight, kDefaultHeight);
    else if (HasTwoColumns())
        m_pending = m_columnSection.isEmpty()
                        ? kDefaultWidth
                        : m_profile.GetProfileInt(m_columnSection, kWidth, kDefaultWidth);
    else
        return;
    // A negative stored value counts as 0.
    m_pending = qMax(0, m_pending);
    // On later resizes the extra space goes to the second pane, so the first keeps its remembered
    // size.
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    ApplyFirstSize();
}

void CBKSplitterWnd::ApplyFirstSize()
{
    const int total = orientation() == Qt::Vertical ? height() : width();
    // Before it is shown the splitter's size is not the one its window will give it.
    if (m_pending < 0 || total <= 0 || !isVisible())
        return;
    // The first pane gets at most what is left after the handle: 600 high with a 4 pixel handle
    // and 250 pending gives {250, 346}, while 800 pending gives {596, 0}.
    const int first = qMin(m_pending, qMax(0, total - handleWidth()));
    setSizes({first, qMax(0, total - handleWidth() - first)});
    // Applied once; later resizes no longer reset the panes.
    m_pending = -1;
}

void CBKSplitterWnd::showEvent(QShowEvent* event)
{
    QSplitter::showEvent(event);
    ApplyFirstSize();
}

void CBKSplitterWnd::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    ApplyFirstSize();
}
