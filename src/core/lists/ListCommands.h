/*
 * Numbers the result lists' commands. CommandObjectName turns a number into the object name of its
 * action.
 */
#pragma once

#include <QString>

// The commands of the result lists. Their actions are named "command" + number, as the main
// window's are.
enum ListCommandId : int
{
    kListCmdColorsAndFonts = 1421,
    kListCmdColumnSetup = 1452,
    kListCmdOpenInBrowser = 1453,
    kListCmdCopyAll = 1454,
    kListCmdCopySelected = 1455,
    kListCmdSelectAll = 1456,
    kListCmdUnselectAll = 1457,
    kListCmdInvertSelection = 1458,
    kListCmdDeleteSelected = 1459,
    kListCmdChooseAndCopyAll = 1465,
    kListCmdChooseAndCopySelected = 1466,
    kListCmdExportAll = 2159,
    kListCmdExportSelected = 2163,
    kListCmdSearchGoogle = 2210,
    kListCmdSearchYahoo = 2211,
    kListCmdSearchBing = 2212,
    kListCmdSortAscending = 9325,
    kListCmdSortDescending = 9326,
    kListCmdAlignLeft = 9327,
    kListCmdAlignCenter = 9328,
    kListCmdAlignRight = 9329,
    kListCmdPrint = 57607,
    kListCmdPrintDirect = 57608,
    kListCmdPrintPreview = 57609,
};

namespace lists {

inline QString CommandObjectName(int id)
{
    // kListCmdColumnSetup gives "command1452".
    return QStringLiteral("command") + QString::number(id);
}

} // namespace lists
