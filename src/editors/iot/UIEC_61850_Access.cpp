/*
 * The IEC 61850 client editor has three parts side by side. On the left is a catalogue of SCL
 * device files, in the middle the tree of the device chosen from it, and on the right three grids.
 * The grids hold the attributes read or written, the data sets, and the members of the data set
 * last shown. m_cfg holds the devices, the grid rows and one member selection per data-set row.
 * readOwnFile fills the tables from it, and writeOwnFile takes the tables back before saving.
 * Clicking a tree node sets Selected_IEC_DA or Selected_IEC_DS, and Btn_AddVar adds a row carrying
 * the shown device's catalogue index. Tree nodes and selections point into the devices, so
 * clearTree runs before anything that frees or reorders them.
 */
#include "editors/iot/UIEC_61850_Access.h"

#include "common/TextUtil.h"
#include "common/UComon.h"
#include "common/UComonValidators.h"
#include "controls/FormParts.h"
#include "controls/LbButton.h"
#include "grid/ColumnGrid.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zfw {

namespace {

// The six pictures of the tree's levels: device, logical device, logical node, data object,
// attribute, data set.
std::vector<QIcon> treeImages()
{
    // One colour per tree level. The data-object blue and the data-set green are also the text
    // colours addNode gives those levels.
    const QColor colours[6] = {QColor(60, 60, 60), QColor(0, 90, 200), QColor(200, 120, 0),
                               QColor(0, 0, 255),  QColor(90, 90, 90), QColor(0, 128, 0)};
    std::vector<QIcon> icons;
    for (int i = 0; i < 6; ++i) {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(colours[i].darker());
        p.setBrush(colours[i]);
        switch (i) {
        case 0: p.drawRect(2, 3, 12, 10); break;
        case 1: p.drawRoundedRect(2, 2, 12, 12, 3, 3); break;
        case 2: p.drawEllipse(2, 2, 12, 12); break;
        case 3:
            p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 8), QPoint(8, 15), QPoint(1, 8)}));
            break;
        case 4: p.drawEllipse(5, 5, 6, 6); break;
        default:
            // The comma operator draws four small squares, one in each quarter, for the data-set
            // picture.
            p.drawRect(2, 2, 5, 5), p.drawRect(9, 2, 5, 5), p.drawRect(2, 9, 5, 5),
                p.drawRect(9, 9, 5, 5);
            break;
        }
        icons.emplace_back(pm);
    }
    return icons;
}

RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TFIEC_61850_Access";
    n.pageControl = "PC_DA_DataSet";
    n.tabs = {"TS_DA", "TS_DataSet"};
    n.grids = {"ACG_DA", "ACG_DataSet", "ACG_DS_Vars"};
    // The variables grid sits on the first tab; the data-set grid and its member grid share the
    // second.
    n.gridTabs = {0, 1, 1};
    n.fixedTabCaptions = {"Variables", "DataSet"};
    n.clientWidth = 1200;
    n.clientHeight = 550;
    // Only a click on the number column of the variables selects the row; a click in the
    // data-set grid shows the set's members.
    n.gridEvents = {RuleGridEvents{}, RuleGridEvents{true, false, true},
                    RuleGridEvents{true, false, true}};
    n.rowTools = {false, false, false, false};
    // The order of these buttons gives the index extraButtonClick receives: 0 adds a variable, any
    // other value removes one.
    n.extraButtons = {{"Btn_AddVar", 4904, 4912}, {"Btn_RemoveVar", 4905, 4913}};
    // The file is read and written by readOwnFile and writeOwnFile, not by the generic rule file
    // code.
    n.ownFile = true;
    return n;
}

// The texts of the table's rows 1 on, columns 1 to count.
QList<QStringList> tableRows(const RuleTable& t, int count)
{
    // Row 0 (the header) and column 0 (the row numbers) are left out. For example, a table of 3
    // rows with count 7 gives 2 lists of 7 texts each.
    QList<QStringList> rows;
    for (int r = 1; r < t.rowCount(); ++r) {
        QStringList row;
        for (int c = 1; c <= count; ++c)
            row << t.cell(c, r);
        rows << row;
    }
    return rows;
}

// The table holds one row per entry (at least its empty row 1), numbered from 1.
void fillTable(RuleTable& t, const QList<QStringList>& rows)
{
    // The row count is one more than the entries, for the header, and never below 2. An empty list
    // therefore still leaves an empty row 1, and value() gives empty cells where an entry is
    // shorter than the table.
    t.clear();
    t.setRowCount(int(qMax<qsizetype>(1, rows.size())) + 1);
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (int c = 1; c < t.columnCount(); ++c)
            t.setCell(c, int(i) + 1, rows[i].value(c - 1));
}

// The start and number of bytes of every row: written and read-only for the fixed-size
// types, editable for the others.
void applyStartNumByte(RuleTable& t)
{
    // The free Set_Start_Num_Byte takes the rows without number columns, may rewrite their start
    // and byte cells, and returns one flag per row. Fixed-size rows take the computed texts back,
    // from rows[r - 1][c - 1] because column 0 is missing there, and become read-only. The other
    // rows become editable and keep what was typed.
    QList<QStringList> rows = tableRows(t, kIecDaColumns);
    const std::vector<bool> fixed = Set_Start_Num_Byte(rows);
    for (int r = 1; r < t.rowCount(); ++r) {
        const bool ro = fixed[std::size_t(r - 1)];
        for (int c : {iecda::StartByte, iecda::NumByte}) {
            if (ro)
                t.setCell(c, r, rows[r - 1][c - 1]);
            t.setReadOnly(c, r, ro);
        }
    }
}

// The row an added item goes to: row 1 while it is the only row and has no device index,
// else a new last row.
int addedRow(RuleTable& t)
{
    int r = 1;
    // Two rows mean the header and one rule. When that rule has no device index in column 1 it is
    // reused. For example, a 2-row table with an empty row 1 gives r = 1; with a filled row 1 the
    // count becomes 3 and r = 2.
    if (!(t.rowCount() == 2 && t.cell(1, 1).isEmpty())) {
        t.setRowCount(t.rowCount() + 1);
        r = t.rowCount() - 1;
    }
    // A reused row may still hold texts in other columns, so it is emptied in either case.
    t.emptyRow(r);
    return r;
}

// Removes row k: the only row is emptied and stays, any other goes and the rows below move up
// (their numbers stay with the places).
void removeRow(RuleTable& t, int k)
{
    // The header row and rows past the end are ignored.
    if (k < 1 || k >= t.rowCount())
        return;
    if (t.rowCount() == 2) {
        t.emptyRow(1);
        return;
    }
    // The rows below k move up one place, and the now-duplicate last row is dropped.
    t.moveRowsUp(k);
    t.setRowCount(t.rowCount() - 1);
}

}  // namespace

// The format built here uses a comma. prepareOpening replaces it with the current decimal
// separator at each opening. The hints are read now so that they exist before the window is built.
TFIEC_61850_Access::TFIEC_61850_Access(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, names(), iecClientRuleFormat(QLatin1Char(',')), parent)
{
    IL_IEC = treeImages();
    applyHints();
}

TFIEC_61850_Access::~TFIEC_61850_Access()
{
    // The tree's nodes are referred to by the model; the model goes with m_cfg.
    clearTree();
}

QString TFIEC_61850_Access::filePath() const { return context().state->File_IEC_61850_Client; }

QString TFIEC_61850_Access::catalogDir() const
{
    // The catalogue folder lives under the project directory, so each project keeps its own SCL
    // files.
    return QDir(context().state->Dir_Project).filePath(QLatin1String(kIecCatalogFolder));
}

RuleFileFormat TFIEC_61850_Access::prepareOpening()
{
    return iecClientRuleFormat(Get_Decimal_Separator());
}

QWidget* TFIEC_61850_Access::arrangeBody(QWidget* grids)
{
    // Catalogue, tree and grids sit left to right in one splitter, starting 170, 250 and 780
    // pixels wide.
    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* catalogue = new QWidget(split);
    auto* catBox = new QVBoxLayout(catalogue);
    catBox->setContentsMargins(2, 2, 2, 2);
    // Both catalogue buttons are made alike, with a fixed 28-pixel height and the form button
    // look.
    auto button = [&](const char* name) {
        auto* b = new TFormButton(catalogue);
        b->setObjectName(QLatin1String(name));
        b->setFixedHeight(28);
        applyFormButtonLook(b);
        return b;
    };
    Btn_Add_IEC_Device = button("Btn_Add_IEC_Device");
    LB_IEC_Devices = new QListWidget(catalogue);
    LB_IEC_Devices->setObjectName(QStringLiteral("LB_IEC_Devices"));
    Btn_Remove_IEC_Device = button("Btn_Remove_IEC_Device");
    catBox->addWidget(Btn_Add_IEC_Device);
    catBox->addWidget(LB_IEC_Devices, 1);
    catBox->addWidget(Btn_Remove_IEC_Device);

    TV_IEC_Device = new QTreeWidget(split);
    TV_IEC_Device->setObjectName(QStringLiteral("TV_IEC_Device"));
    TV_IEC_Device->setHeaderHidden(true);
    TV_IEC_Device->setIndentation(19);
    TV_IEC_Device->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV_IEC_Device->setIconSize(QSize(16, 16));

    split->addWidget(catalogue);
    split->addWidget(TV_IEC_Device);
    split->addWidget(grids);
    split->setSizes({170, 250, 780});

    connect(Btn_Add_IEC_Device, &QAbstractButton::clicked, this,
            [this] { Btn_Add_IEC_DeviceClick(); });
    connect(Btn_Remove_IEC_Device, &QAbstractButton::clicked, this,
            [this] { Btn_Remove_IEC_DeviceClick(); });
    connect(LB_IEC_Devices, &QListWidget::itemClicked, this, [this] { LB_IEC_DevicesClick(); });
    // The arrow keys choose an entry as a click does: the tree used to stay on the device
    // shown before, so the catalogue could not be browsed from the keyboard. A refill of the
    // list (no entry chosen) is no choice.
    connect(LB_IEC_Devices, &QListWidget::currentRowChanged, this, [this](int row) {
        // Comparing with m_shownDevice skips a row change to the device the tree already shows, so
        // the tree is not rebuilt and the selection in it is not lost.
        if (row >= 0 && row != m_shownDevice)
            LB_IEC_DevicesClick();
    });
    connect(TV_IEC_Device, &QTreeWidget::itemClicked, this, [this] { TV_IEC_DeviceClick(); });
    return split;
}

void TFIEC_61850_Access::built()
{
    // The generic frame builds the page control, grids and extra buttons. Here they are only bound
    // to the names the rest of the editor uses.
    PC_DA_DataSet = pageControl();
    TS_DA = PC_DA_DataSet->widget(0);
    TS_DataSet = PC_DA_DataSet->widget(1);
    ACG_DA = grid(kIecDaTable);
    ACG_DataSet = grid(kIecDataSetTable);
    ACG_DS_Vars = grid(kIecMemberTable);
    Btn_AddVar = extraButton("Btn_AddVar");
    Btn_RemoveVar = extraButton("Btn_RemoveVar");
    // The set whose members the grid shows, not the data-set grid's current row: the arrow
    // keys move that row without showing its members, and edits then went into a set the
    // user could not see.
    ACG_DS_Vars->OnSelectCell = [this](QObject*, int, int, bool&) {
        // storeMemberEdit writes into the set at DataSet_Row_Select. Setting it on a member-cell
        // selection ties the edit to the set shown, or to none (0) when no set is shown.
        DataSet_Row_Select = m_shownDataSetRow;
    };
    applyOwnTexts();
}

void TFIEC_61850_Access::Set_Lang()
{
    // The base texts come first. The catalogue buttons exist only after building, so before that
    // only the hints are refreshed.
    TRuleEditorFrame::Set_Lang();
    if (isBuilt())
        applyOwnTexts();
    else
        applyHints();
}

void TFIEC_61850_Access::applyOwnTexts()
{
    Btn_Add_IEC_Device->setText(text(4908));
    Btn_Add_IEC_Device->setToolTip(text(4916));
    Btn_Remove_IEC_Device->setText(text(4909));
    Btn_Remove_IEC_Device->setToolTip(text(4917));
    applyHints();
}

void TFIEC_61850_Access::applyHints()
{
    // Rebuilt from scratch, with one hint per column of the variables table, including the number
    // column.
    Hint.clear();
    for (const RuleColumn& column : layout().tables[kIecDaTable].columns)
        Hint << text(column.hintText);
}

QStringList TFIEC_61850_Access::readOwnFile(RuleFile& tables)
{
    // Both row markers are reset so that no member edit reaches a set from the previous file.
    DataSet_Row_Select = 0;
    m_shownDataSetRow = 0;
    // The tree points into the devices the load frees.
    clearTree();
    // loadIecClientFile fills m_cfg from the client file and the catalogue folder. Its messages
    // are passed back as the result.
    const IecClientLoad load = loadIecClientFile(filePath(), catalogDir(), m_cfg);
    fillTable(tables.tables[kIecDaTable], m_cfg.daRows);
    // Runs after the fill, so that fixed-size types get their start and byte counts and become
    // read-only at once.
    applyStartNumByte(tables.tables[kIecDaTable]);
    fillTable(tables.tables[kIecDataSetTable], m_cfg.dataSetRows);
    return load.messages;
}

FileResult TFIEC_61850_Access::writeOwnFile(const RuleFile& tables)
{
    // The save writes m_cfg, so the grid texts are taken into it first. The member data already
    // sits in m_cfg through storeMemberEdit and Btn_AddVar.
    m_cfg.daRows = tableRows(tables.tables[kIecDaTable], kIecDaColumns);
    m_cfg.dataSetRows = tableRows(tables.tables[kIecDataSetTable], kIecDataSetColumns);
    return saveIecClientFile(m_cfg, filePath());
}

void TFIEC_61850_Access::opened()
{
    // The member grid stays empty until a data-set row is clicked.
    Show_IEC_Devices();
    // Each opening starts on the variables tab, with no device chosen in the catalogue list.
    PC_DA_DataSet->setCurrentIndex(0);
    showNoMembers();
}

void TFIEC_61850_Access::showNoMembers()
{
    // The empty row has no number either: a "1" there reads as a first member that is not.
    RuleTable& t = table(kIecMemberTable);
    t.clear();
    t.setCell(0, 1, QString());
    showTable(kIecMemberTable);
}

void TFIEC_61850_Access::extraButtonClick(int index)
{
    if (index == 0)
        Btn_AddVarClick();
    else
        Btn_RemoveVarClick();
}

void TFIEC_61850_Access::clearTree()
{
    // Mended: the tree and the selections pointed into whichever device they came from, so
    // removing that device left them dangling. Any change of the catalogue clears them.
    Selected_IEC_DA = nullptr;
    Selected_IEC_DS = nullptr;
    NODE_ORIG = nullptr;
    m_shownDevice = -1;
    // The tree widget exists only once arrangeBody has run, but clearTree is also called from the
    // constructor path and from readOwnFile.
    if (TV_IEC_Device)
        TV_IEC_Device->clear();
    // The devices, logical devices, logical nodes and data sets drop their links to tree items
    // that the clear has just deleted.
    for (const auto& d : m_cfg.List_IEC_Dev) {
        d->TreeNode = nullptr;
        for (const auto& ld : d->List_LDevice) {
            ld->TreeNode = nullptr;
            for (const auto& ln : ld->List_LN) {
                ln->TreeNode = nullptr;
                for (const auto& ds : ln->List_DataSet)
                    ds->TreeNode = nullptr;
            }
        }
    }
}

void TFIEC_61850_Access::Set_Start_Num_Byte()
{
    // Nothing is open without a model, and then there is no table to recompute.
    if (!model())
        return;
    // The grid's current texts are taken into the table first, so the recomputation starts from
    // what the user typed; showTable then shows the result.
    takeTable(kIecDaTable);
    applyStartNumByte(table(kIecDaTable));
    showTable(kIecDaTable);
}

void TFIEC_61850_Access::Show_IEC_Devices()
{
    LB_IEC_Devices->clear();
    // A list entry's position is the device's index in List_IEC_Dev, the number the Index column
    // of both grids refers to. Placeholder devices also show their file name in brackets.
    for (const auto& d : m_cfg.List_IEC_Dev)
        LB_IEC_Devices->addItem(d->Placeholder ? d->Name + QStringLiteral(" [") + d->FileName
                                                     + QStringLiteral("]")
                                               : d->Name);
    // No entry is chosen after a refill, so the tree stays empty until the user picks a device.
    LB_IEC_Devices->setCurrentRow(-1);
}

void TFIEC_61850_Access::Btn_Add_IEC_DeviceClick()
{
    FileDialogRequest request;
    // Descriptions and patterns alternate, separated by "|".
    request.filter = QStringLiteral(
        "SCL Files (*.scd, *.ssd, *.sed, *.icd, *.iid, *.cid)|*.scd; *.ssd; *.sed; *.icd; *.iid; "
        "*.cid;|Any File (*.*)|*.*");
    const std::optional<QString> chosen = dialogs().openFileName(request, this);
    if (!chosen)
        return;
    const QString dir = catalogDir();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dir)) {
        dialogs().showError(displayPath(dir) + QStringLiteral(": the folder cannot be made"), this);
        return;
    }
    const QString name = QFileInfo(*chosen).fileName();
    const QString target = QDir(dir).filePath(name);
    // Two missing files have the same (empty) canonical path: only a real file is the same.
    const QString canonical = QFileInfo(*chosen).canonicalFilePath();
    // When the chosen file already is the catalogue file, nothing is copied and only the decoding
    // below runs.
    const bool sameFile = !canonical.isEmpty()
                          && canonical == QFileInfo(target).canonicalFilePath();
    bool copy = true;
    // Yes copies over the existing file. No keeps the catalogue file as it is but still adds it.
    // Cancel stops.
    if (QFileInfo::exists(target)) {
        const TModalResult answer = dialogs().messageDlg(
            QStringLiteral("File already exists in catalog directory. Do you want to overwrite "
                           "file?"),
            TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel, this);
        if (answer == mrCancel)
            return;
        copy = answer == mrYes;
    }
    if (copy && !sameFile) {
        // The copy replaces the catalogue file only once it is complete.
        const QString temp = target + QStringLiteral(".part");
        // A leftover .part file from an earlier run is removed, because QFile::copy does not
        // overwrite an existing file.
        QFile::remove(temp);
        if (!QFile::copy(*chosen, temp)) {
            dialogs().showError(displayPath(*chosen)
                                    + QStringLiteral(": the file cannot be copied"),
                                this);
            return;
        }
        // QFile::rename does not replace an existing file either, so the old catalogue file goes
        // first.
        QFile::remove(target);
        QFile::rename(temp, target);
    }
    // The device is decoded from the copy in the catalogue folder, not from the chosen path.
    CatalogEntry entry = decodeCatalogFile(dir, name, QString());
    if (entry.device->Placeholder) {
        // The failure alone: the catalogue's note that the entry is kept holds for an opening,
        // not here, where nothing is added.
        dialogs().showError(entry.reason, this);
        return;
    }
    if (!entry.message.isEmpty())
        dialogs().showWarning(entry.message, this);
    // After an add the tree is cleared and the list refilled, so no device is shown and no
    // selection is left.
    clearTree();
    m_cfg.List_IEC_Dev.push_back(std::move(entry.device));
    Show_IEC_Devices();
}

void TFIEC_61850_Access::Btn_Remove_IEC_DeviceClick()
{
    const int i = LB_IEC_Devices->currentRow();
    // A device can only be removed from an open file with a catalogue entry chosen.
    if (!model() || i < 0 || size_t(i) >= m_cfg.List_IEC_Dev.size())
        return;
    // Both tables are taken from their grids before the scan, so rows typed but not yet saved also
    // count.
    const int indexed[] = {kIecDaTable, kIecDataSetTable};
    for (int t : indexed)
        takeTable(t);
    // The Index column is column 1 of both grids.
    for (int t : indexed)
        for (int r = 1; r < table(t).rowCount(); ++r)
            if (strToIntDef(table(t).cell(1, r), -1) == i)
                return;
    clearTree();
    m_cfg.List_IEC_Dev.erase(m_cfg.List_IEC_Dev.begin() + i);
    // Indexes above the removed one shift down by one, so rows keep pointing at the same devices.
    // For example, removing device 1 of 0, 1 and 2 turns index 2 into 1 and leaves 0 alone.
    for (int t : indexed) {
        for (int r = 1; r < table(t).rowCount(); ++r) {
            const int v = strToIntDef(table(t).cell(1, r), -1);
            if (v > i)
                table(t).setCell(1, r, QString::number(v - 1));
        }
        showTable(t);
    }
    Show_IEC_Devices();
}

void TFIEC_61850_Access::LB_IEC_DevicesClick()
{
    const int i = LB_IEC_Devices->currentRow();
    if (i < 0 || size_t(i) >= m_cfg.List_IEC_Dev.size())
        return;
    // Only one device is in the tree at a time. Showing another clears the old nodes and
    // selections first.
    clearTree();
    Show_Tree_IEC_Device(*m_cfg.List_IEC_Dev[size_t(i)]);
    m_shownDevice = i;
}

QTreeWidgetItem* TFIEC_61850_Access::addNode(QTreeWidgetItem* parent, const QString& label,
                                             int image)
{
    auto* n = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TV_IEC_Device);
    n->setText(0, label);
    n->setIcon(0, IL_IEC[size_t(image)]);
    if (image == 3)
        n->setForeground(0, QColor(0, 0, 255));
    else if (image == 5)
        n->setForeground(0, QColor(0, 128, 0));
    return n;
}

void TFIEC_61850_Access::Show_Tree_IEC_Device(TIEC_Device& dev)
{
    // NODE_ORIG is the device's own node. The search functions treat it as no selection.
    NODE_ORIG = addNode(nullptr, dev.Name, 0);
    dev.TreeNode = NODE_ORIG;
    for (const auto& ld : dev.List_LDevice)
        Show_Tree_IEC_LDevice(*ld, NODE_ORIG);
    NODE_ORIG->setExpanded(true);
}

void TFIEC_61850_Access::Show_Tree_IEC_LDevice(TIEC_LDevice& ld, QTreeWidgetItem* NodeOrig)
{
    ld.TreeNode = addNode(NodeOrig, ld.Name, 1);
    for (const auto& ln : ld.List_LN)
        Show_Tree_IEC_LN(*ln, ld.TreeNode);
    ld.TreeNode->setExpanded(true);
}

void TFIEC_61850_Access::Show_Tree_IEC_LN(TIEC_LN& ln, QTreeWidgetItem* NodeOrig)
{
    // A logical node is labelled with its prefix, class and instance run together.
    ln.TreeNode = addNode(NodeOrig, ln.Prefix + ln.lnClass + ln.Inst, 2);
    for (const auto& d : ln.List_DO)
        Show_Tree_IEC_DO(*d, ln.TreeNode);
    // Data sets come after the data objects under the same logical node.
    for (const auto& ds : ln.List_DataSet)
        Show_Tree_IEC_DataSet(*ds, ln.TreeNode);
    ln.TreeNode->setExpanded(true);
}

void TFIEC_61850_Access::Show_Tree_IEC_DO(TIEC_DO& d, QTreeWidgetItem* NodeOrig)
{
    d.TreeNode = addNode(NodeOrig, d.Name, 3);
    for (const auto& s : d.List_DO)
        Show_Tree_IEC_DO(*s, d.TreeNode);
    for (const auto& a : d.List_DA)
        Show_Tree_IEC_DA(*a, d.TreeNode);
}

void TFIEC_61850_Access::Show_Tree_IEC_DA(TIEC_DA& da, QTreeWidgetItem* NodeOrig)
{
    da.TreeNode = addNode(NodeOrig, da.Name, 4);
    for (const auto& b : da.List_DA)
        Show_Tree_IEC_DA(*b, da.TreeNode);
}

void TFIEC_61850_Access::Show_Tree_IEC_DataSet(TIEC_DataSet& ds, QTreeWidgetItem* NodeOrig)
{
    ds.TreeNode = addNode(NodeOrig, ds.Name, 5);
}

bool TFIEC_61850_Access::Search_Node_DA(const TIEC_DA& da, TIEC_DA*& app_IEC_DA) const
{
    const QTreeWidgetItem* sel = TV_IEC_Device->currentItem();
    for (const auto& b : da.List_DA) {
        if (b->TreeNode == sel) {
            // Only a leaf can be picked: a structured attribute is no single value.
            app_IEC_DA = b->List_DA.empty() ? b.get() : nullptr;
            return true;
        }
        if (Search_Node_DA(*b, app_IEC_DA))
            return true;
    }
    return false;
}

bool TFIEC_61850_Access::Search_Node_DO(const TIEC_DO& d, TIEC_DA*& app_IEC_DA) const
{
    const QTreeWidgetItem* sel = TV_IEC_Device->currentItem();
    // A data object itself gives no attribute. Returning true still ends the search at it.
    if (d.TreeNode == sel) {
        app_IEC_DA = nullptr;
        return true;
    }
    for (const auto& s : d.List_DO)
        if (Search_Node_DO(*s, app_IEC_DA))
            return true;
    for (const auto& a : d.List_DA) {
        if (a->TreeNode == sel) {
            app_IEC_DA = a->List_DA.empty() ? a.get() : nullptr;
            return true;
        }
        if (Search_Node_DA(*a, app_IEC_DA))
            return true;
    }
    return false;
}

bool TFIEC_61850_Access::Search_Node_LN(const TIEC_LN& ln, TIEC_DA*& app_IEC_DA) const
{
    if (ln.TreeNode == TV_IEC_Device->currentItem()) {
        app_IEC_DA = nullptr;
        return true;
    }
    for (const auto& d : ln.List_DO)
        if (Search_Node_DO(*d, app_IEC_DA))
            return true;
    return false;
}

bool TFIEC_61850_Access::Search_Node_LDevice(const TIEC_LDevice& ld, TIEC_DA*& app_IEC_DA) const
{
    if (ld.TreeNode == TV_IEC_Device->currentItem()) {
        app_IEC_DA = nullptr;
        return true;
    }
    for (const auto& ln : ld.List_LN)
        if (Search_Node_LN(*ln, app_IEC_DA))
            return true;
    return false;
}

TIEC_DA* TFIEC_61850_Access::Search_Node_Selected() const
{
    const QTreeWidgetItem* sel = TV_IEC_Device->currentItem();
    // Only the shown device is searched. A null result covers no device, no current item, the
    // device node, and nodes that are no leaf attribute, such as data sets.
    if (m_shownDevice < 0 || !sel || sel == NODE_ORIG)
        return nullptr;
    TIEC_DA* found = nullptr;
    for (const auto& ld : m_cfg.List_IEC_Dev[size_t(m_shownDevice)]->List_LDevice)
        if (Search_Node_LDevice(*ld, found))
            return found;
    return nullptr;
}

bool TFIEC_61850_Access::Search_Node_LN_DataSet(const TIEC_LN& ln,
                                                TIEC_DataSet*& app_IEC_DataSet) const
{
    // Data sets are looked for only directly under logical nodes, where Show_Tree_IEC_LN puts
    // them.
    for (const auto& ds : ln.List_DataSet)
        if (ds->TreeNode == TV_IEC_Device->currentItem()) {
            app_IEC_DataSet = ds.get();
            return true;
        }
    return false;
}

bool TFIEC_61850_Access::Search_Node_LDevice_DataSet(const TIEC_LDevice& ld,
                                                     TIEC_DataSet*& app_IEC_DataSet) const
{
    for (const auto& ln : ld.List_LN)
        if (Search_Node_LN_DataSet(*ln, app_IEC_DataSet))
            return true;
    return false;
}

TIEC_DataSet* TFIEC_61850_Access::Search_Node_Selected_DataSet() const
{
    const QTreeWidgetItem* sel = TV_IEC_Device->currentItem();
    if (m_shownDevice < 0 || !sel || sel == NODE_ORIG)
        return nullptr;
    TIEC_DataSet* found = nullptr;
    for (const auto& ld : m_cfg.List_IEC_Dev[size_t(m_shownDevice)]->List_LDevice)
        if (Search_Node_LDevice_DataSet(*ld, found))
            return found;
    return nullptr;
}

const TIEC_DataSet* TFIEC_61850_Access::Get_DataSet(int index, const QString& reference) const
{
    // The search is delegated to the shared function over this editor's devices.
    return zfw::Get_DataSet(m_cfg.List_IEC_Dev, index, reference);
}

void TFIEC_61850_Access::TV_IEC_DeviceClick()
{
    Selected_IEC_DA = Search_Node_Selected();
    // A node is either an attribute or something else, so the data-set search runs only when no
    // attribute was found.
    Selected_IEC_DS = Selected_IEC_DA ? nullptr : Search_Node_Selected_DataSet();
}

void TFIEC_61850_Access::Btn_AddVarClick()
{
    if (!model())
        return;
    // Selections exist only while a device is shown, because clearTree clears them both, so the
    // index is that device's list position.
    const QString index = QString::number(m_shownDevice);
    if (Selected_IEC_DA) {
        PC_DA_DataSet->setCurrentWidget(TS_DA);
        takeTable(kIecDaTable);
        RuleTable& t = table(kIecDaTable);
        const int r = addedRow(t);
        t.setCell(iecda::Index, r, index);
        t.setCell(iecda::bType, r, Selected_IEC_DA->bType);
        t.setCell(iecda::fc, r, Selected_IEC_DA->FC);
        t.setCell(iecda::Reference, r, Selected_IEC_DA->Reference);
        // The three trigger cells start as "N".
        for (int c : {iecda::OnChange, iecda::OnCMD, iecda::OnTimer})
            t.setCell(c, r, QStringLiteral("N"));
        // Recomputed over all rows, so the new row gets its start and byte count and, for a
        // fixed-size type, becomes read-only.
        applyStartNumByte(t);
        showTable(kIecDaTable);
    } else if (Selected_IEC_DS) {
        PC_DA_DataSet->setCurrentWidget(TS_DataSet);
        takeTable(kIecDataSetTable);
        RuleTable& t = table(kIecDataSetTable);
        const int r = addedRow(t);
        t.setCell(1, r, index);
        t.setCell(2, r, Selected_IEC_DS->Reference);
        t.setCell(3, r, Selected_IEC_DS->GooseName);
        t.setCell(4, r,
                  Selected_IEC_DS->GooseName.isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"));
        showTable(kIecDataSetTable);
        // The selection of row r is entry r - 1: a reused row 1 replaces what it had.
        while (m_cfg.List_DataSet.size() > size_t(r - 1))
            m_cfg.List_DataSet.pop_back();
        // Empty selections fill any gap, so that entry r - 1 stays with row r. For example, with r
        // = 4 and two entries, one empty entry is pushed and then the new one, giving four.
        while (m_cfg.List_DataSet.size() < size_t(r - 1))
            m_cfg.List_DataSet.push_back(std::make_unique<TDataSet>());
        m_cfg.List_DataSet.push_back(newDataSetSelection(*Selected_IEC_DS));
    }
}

void TFIEC_61850_Access::Btn_RemoveVarClick()
{
    if (!model())
        return;
    // The tab on show decides whether a variable or a data-set row goes.
    if (PC_DA_DataSet->currentWidget() == TS_DA) {
        const int k = ACG_DA->Row();
        if (k < 1)
            return;
        takeTable(kIecDaTable);
        removeRow(table(kIecDaTable), k);
        applyStartNumByte(table(kIecDaTable));
        showTable(kIecDaTable);
        return;
    }
    removeDataSetRow(ACG_DataSet->Row());
}

void TFIEC_61850_Access::removeDataSetRow(int k)
{
    if (k < 1)
        return;
    // The selection is erased in step with its row, so the entries after it shift up just as the
    // rows do.
    if (size_t(k - 1) < m_cfg.List_DataSet.size())
        m_cfg.List_DataSet.erase(m_cfg.List_DataSet.begin() + (k - 1));
    takeTable(kIecDataSetTable);
    RuleTable& t = table(kIecDataSetTable);
    if (m_cfg.List_DataSet.empty()) {
        t.clear();
    } else {
        removeRow(t, k);
    }
    showTable(kIecDataSetTable);
    // Mended: the member grid kept showing the removed set, and its edits went into whichever
    // set now had that row number. It follows the removal now.
    DataSet_Row_Select = 0;
    Show_DataSet_DAs();
}

void TFIEC_61850_Access::Show_DataSet_DAs()
{
    if (!model())
        return;
    // The members shown are those of the data-set grid's current row. m_shownDataSetRow stays 0
    // unless a set with members is filled in below.
    const int k = ACG_DataSet->Row();
    m_shownDataSetRow = 0;
    // A row outside the selections, or a set without members, leaves the member grid empty.
    if (k < 1 || size_t(k) > m_cfg.List_DataSet.size()
        || m_cfg.List_DataSet[size_t(k - 1)]->List_DAs.empty()) {
        showNoMembers();
        return;
    }
    RuleTable& t = table(kIecMemberTable);
    t.clear();
    m_shownDataSetRow = k;
    const auto& members = m_cfg.List_DataSet[size_t(k - 1)]->List_DAs;
    t.setRowCount(int(members.size()) + 1);
    for (size_t m = 0; m < members.size(); ++m) {
        const TDataSet_DA& d = *members[m];
        const int r = int(m) + 1;
        // The order follows the member columns bType to Mnemonic, numbered from 1, so column c
        // takes cells[c - 1].
        const QString cells[] = {d.bType(),    d.reference(), d.Position, d.bitAddress,
                                 d.conversion, d.multFactor,  d.Mnemonic};
        for (int c = iecmember::bType; c <= iecmember::Mnemonic; ++c)
            t.setCell(c, r, cells[c - 1]);
    }
    showTable(kIecMemberTable);
}

void TFIEC_61850_Access::storeMemberEdit(int ACol, int ARow, const QString& value)
{
    // An edit without a member behind it (the empty row of a set without members, or no set)
    // has nowhere to go and is ignored.
    if (DataSet_Row_Select < 1 || size_t(DataSet_Row_Select) > m_cfg.List_DataSet.size())
        return;
    auto& members = m_cfg.List_DataSet[size_t(DataSet_Row_Select - 1)]->List_DAs;
    if (ARow < 1 || size_t(ARow) > members.size())
        return;
    TDataSet_DA& m = *members[size_t(ARow - 1)];
    // Only the five editable fields are stored. bType and reference come from the member itself,
    // and other columns fall to default.
    switch (ACol) {
    case iecmember::Position: m.Position = value; break;
    case iecmember::StartBit: m.bitAddress = value; break;
    case iecmember::Convertion: m.conversion = value; break;
    case iecmember::MultFact: m.multFactor = value; break;
    case iecmember::Mnemonic: m.Mnemonic = value; break;
    default: break;
    }
}

void TFIEC_61850_Access::cellClick(int t, int, int)
{
    // Clicks in the other grids do not change the member grid.
    if (t == kIecDataSetTable)
        Show_DataSet_DAs();
}

void TFIEC_61850_Access::editCellDone(int t, int ACol, int ARow)
{
    // GetCellEx reads the text just edited in the member grid.
    if (t == kIecMemberTable)
        storeMemberEdit(ACol, ARow, ACG_DS_Vars->GetCellEx(ACol, ARow));
}

void TFIEC_61850_Access::comboChange(int t, int ACol, int ARow, int, const QString& ASelection)
{
    if (t == kIecMemberTable)
        storeMemberEdit(ACol, ARow, ASelection);
}

}  // namespace zfw
