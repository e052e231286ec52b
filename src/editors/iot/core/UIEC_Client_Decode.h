#pragma once
// The model of one IEC 61850 server decoded from its SCL file (ICD, CID and the other kinds):
// logical devices, logical nodes, data objects with their nested data objects, data
// attributes with their nested attributes, and the data sets with their members and GOOSE
// control names. Every attribute and data set carries its object reference as text.
//
// The model is built in two passes: the first creates every logical device, node, object and
// attribute; the second, once the first has finished for all logical devices, builds the data
// sets (whose members are looked up in the finished model) and names their GOOSE controls.
//
// Ownership: a device owns its logical devices, a logical device its nodes, a node its data
// objects and data sets, a data object its nested objects and attributes, an attribute its
// nested attributes. A data set only refers to its members, which belong to the same device,
// so a data set never outlives its device. TreeNode is the client editor's: never set here and
// never owned.
//
// Each class decodes its own level from an element of the loaded file (the Decode_ calls). A
// step reads an attribute into a member only when the element has it, so a member keeps its
// value otherwise. A step that would break a bound of SclLimits builds nothing and says why.

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class QTreeWidgetItem;

namespace zfw {

class TIEC_Device;
struct SclTree;

// Bounds of one decode. SCL files are larger and deeper than project files, so they have
// their own. Each lies far beyond what a real file needs: they stop hostile files early.
struct SclLimits {
    qint64 maxBytes = 128 * 1024 * 1024;
    int maxDepth = 64;  // element nesting of the file
    // Attributes of one start tag; SCL elements have a few dozen at most. The XML reader
    // checks duplicates in time that grows with the square of the count, so the bound is
    // checked on the bytes before the reader sees them.
    int maxAttributes = 128;
    // Template expansion may multiply a small file into a huge model (real files give 10^4 to
    // 10^5 objects). The expansion is measured before anything is built: a file whose model
    // would hold more objects, or longer references in all, is refused at once.
    qint64 maxObjects = 1'000'000;
    qint64 maxReferenceChars = 64 * 1024 * 1024;
    int maxTemplateDepth = 64;  // nested data objects and attributes below a data object
    // Names that go into the model and its references (IED, logical device, node, data
    // object, attribute, data set, control); SCL's own limits are shorter.
    int maxNameLength = 64;
};

// One element of a loaded SCL file: its name (empty for an element of a foreign namespace),
// its attributes and its child elements in document order. Comments, text and processing
// instructions are never children. A null element has no name, attributes or children.
// Copies share the loaded file, which lives as long as any of them.
class SclElement {
public:
    SclElement() = default;
    bool isNull() const { return !m_tree; }
    QString name() const;
    bool hasAttribute(const QString& name) const;
    QString attribute(const QString& name) const;  // empty when absent
    qint64 lineNumber() const;                     // 0 for a null element
    SclElement firstChild(const QString& name) const;
    std::vector<SclElement> children() const;

private:
    friend class SclDocument;
    friend struct SclAccess;
    SclElement(std::shared_ptr<const SclTree> tree, int node);
    std::shared_ptr<const SclTree> m_tree;
    int m_node = 0;
};

// An SCL file read into elements, with the bounds its decode keeps to. Bad input (not
// well-formed, a document type declaration, a bound of SclLimits) leaves it empty and error()
// says why, naming the file.
class SclDocument {
public:
    SclDocument(const QByteArray& bytes, const QString& name, const SclLimits& limits = {});
    const QString& error() const { return m_error; }
    // The first top-level element of that name; null when none or when the file was refused.
    SclElement firstTopLevel(const QString& name) const;

private:
    std::shared_ptr<const SclTree> m_tree;
    QString m_error;
};

// What a decode step reports. error: the step built nothing (a bound of SclLimits, or elements
// of two different files); it names the file. warning: a bound on nesting cut the model short.
struct SclDecodeStatus {
    QString error;
    QString warning;
    bool ok() const { return error.isEmpty(); }
};

class TIEC_DA {
public:
    ~TIEC_DA();
    QString Reference;
    QString FC;
    QString bType;  // "Enum" marks an enumeration, whose type is not expanded
    QString Name;
    std::vector<std::unique_ptr<TIEC_DA>> List_DA;
    QTreeWidgetItem* TreeNode = nullptr;

    // Pre-order, depth first, through the nested attributes; null when none is named so.
    TIEC_DA* Find_DA(const QString& DA_Name) const;
    // The first leaf below, following first children; null without nested attributes.
    TIEC_DA* Find_First_DA() const;

    // Name, Reference (str_Reference + "." + Name), bType, FC (FC_Father unless the element
    // has its own "fc") and the nested attributes of its DAType in DTT.
    SclDecodeStatus Decode_DA(const SclElement& DA, const SclElement& DTT,
                              const QString& str_Reference, const QString& FC_Father);
};

class TIEC_DO {
public:
    ~TIEC_DO();
    QString Name;
    std::vector<std::unique_ptr<TIEC_DO>> List_DO;
    std::vector<std::unique_ptr<TIEC_DA>> List_DA;
    QTreeWidgetItem* TreeNode = nullptr;

    // Pre-order, depth first, through nested data objects only.
    TIEC_DO* Find_DO(const QString& DO_Name) const;
    // Pre-order, depth first, through attributes and nested attributes, never into nested
    // data objects.
    TIEC_DA* Find_DA(const QString& DA_Name) const;
    TIEC_DA* Find_First_DA() const;

    // Name, and the nested data objects and attributes of its DOType in DTT; str_Reference is
    // the parent's reference.
    SclDecodeStatus Decode_DO(const SclElement& NDO, const SclElement& DTT,
                              const QString& str_Reference);
};

class TIEC_DataSet {
public:
    QString Name;
    QString Reference;
    QString GooseName;
    std::vector<TIEC_DA*> List_DA;  // not owned: attributes of the same device
    QTreeWidgetItem* TreeNode = nullptr;

    // Name, Reference (str_Reference + "." + Name) and the members its FCDA elements name in
    // IEC_Device; an FCDA that names nothing there is skipped, as is every one without a device.
    SclDecodeStatus Decode_DataSet(const SclElement& DataSet, const SclElement& DTT,
                                   const QString& str_Reference, const TIEC_Device* IEC_Device);
};

class TIEC_LN {
public:
    ~TIEC_LN();
    QString lnClass;
    QString lnType;
    QString Prefix;
    QString Inst;
    std::vector<std::unique_ptr<TIEC_DO>> List_DO;
    std::vector<std::unique_ptr<TIEC_DataSet>> List_DataSet;
    QTreeWidgetItem* TreeNode = nullptr;

    TIEC_DO* Find_DO(const QString& DO_Name) const;

    // The first pass: the four texts and the data objects of its LNodeType; str_Reference is
    // the logical device's reference.
    SclDecodeStatus Decode_LN(const SclElement& LN, const SclElement& DTT,
                              const QString& str_Reference);
    // The second pass: the data sets, whose members are looked up in IEC_Device, then the
    // names of their GOOSE controls. Nothing without an "lnType".
    SclDecodeStatus Decode_LN_DataSet(const SclElement& LN, const SclElement& DTT,
                                      const QString& str_Reference, const TIEC_Device* IEC_Device);
    // LN is a GSEControl: the first data set its "datSet" names gets its "name" as GooseName.
    // str_Reference is not used.
    void Decode_LN_Goose(const SclElement& LN, const QString& str_Reference);
};

class TIEC_LDevice {
public:
    ~TIEC_LDevice();
    QString Name;  // the "inst" attribute
    std::vector<std::unique_ptr<TIEC_LN>> List_LN;
    QTreeWidgetItem* TreeNode = nullptr;

    // The first logical node of the class, whatever its prefix and instance.
    TIEC_LN* Find_LN(const QString& LN_Class) const;

    // First pass (DataSetSearch false): Name and the logical nodes. Second pass (true): the
    // data sets of the nodes built by the first pass from the same element, members looked
    // up in IEC_Device. str_Reference is the device's name.
    SclDecodeStatus Decode_LDevice(const SclElement& LDevice, const SclElement& DTT,
                                   const QString& str_Reference, bool DataSetSearch,
                                   const TIEC_Device* IEC_Device = nullptr);
};

class TIEC_Device {
public:
    TIEC_Device() = default;
    // Decodes the file at FileName_icd (Decode_Device). A missing file gives an empty device;
    // a file that cannot be read as SCL, or breaks a bound, leaves it empty and
    // decodeStatus() says why.
    explicit TIEC_Device(const QString& FileName_icd, const SclLimits& limits = {});
    ~TIEC_Device();
    QString Name;      // of the first IED; the start of every reference
    QString FileName;  // without its folder
    std::vector<std::unique_ptr<TIEC_LDevice>> List_LDevice;
    QTreeWidgetItem* TreeNode = nullptr;
    // Set on a catalogue entry whose file could not be decoded: it keeps its place so that
    // the device indexes of later entries stay, and holds no logical devices.
    bool Placeholder = false;

    TIEC_LDevice* Find_LDevice(const QString& LD_Name) const;

    // The two passes over the first server of the first IED. A missing file decodes nothing;
    // on an error nothing is built.
    SclDecodeStatus Decode_Device(const QString& FileName_icd, const SclLimits& limits = {});
    // What the constructor's decode reported.
    const SclDecodeStatus& decodeStatus() const { return m_status; }

private:
    SclDecodeStatus m_status;
};

struct SclDecodeResult {
    // Null when the file is not readable as SCL XML or breaks a bound of SclLimits (error then
    // says why, naming the file); a missing file gives an empty device, as the editor expects.
    std::unique_ptr<TIEC_Device> device;
    QString error;
    // Set when a bound cut the model short; the device holds what was built.
    QString warning;
};

// Decodes the SCL file at path. The device's FileName is the path's file name.
SclDecodeResult decodeSclFile(const QString& path, const SclLimits& limits = {});
// The same from bytes; name is the file name messages show and FileName takes.
SclDecodeResult decodeSclBytes(const QByteArray& bytes, const QString& name,
                               const SclLimits& limits = {});

// The model as text: the device, then one line per attribute (pre-order) and one per data set
// followed by its members, indented. Tests and the fuzzer compare models through it.
QString sclReferenceList(const TIEC_Device& device);

}  // namespace zfw
