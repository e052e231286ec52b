#pragma once
// The table of PLC connections (address and port) that a rule check fills, for devices that
// hold a limited number of them.

#include <QtGlobal>

#include <functional>
#include <vector>

namespace zfw {

struct RuleFile;
struct RuleFault;

// One connection; IP1 = -1 marks a free entry.
struct TIPPort {
    int IP1 = -1;
    int IP2 = -1;
    int IP3 = -1;
    int IP4 = -1;
    int Port = -1;

    bool operator==(const TIPPort&) const = default;
};

// Finds or adds the connection (b1.b2.b3.b4, p) and returns its index; -1 when the table is
// full and the connection is not in it. Entries fill in order, so a known connection is met
// before the first free entry.
int Check_IP_Port(std::vector<TIPPort>& table, quint8 b1, quint8 b2, quint8 b3, quint8 b4, int p);

// Whether real column `column` of table `table` is shown where the rules are edited.
using RuleColumnShown = std::function<bool(int table, int column)>;

// Controllo_dati with the connection table in view: connections is first made as many free
// entries as the file's device holds, and holds afterwards the connections the check met up to its end or its
// first fault.
RuleFault Controllo_dati(const RuleFile& file, std::vector<TIPPort>& connections,
                         const RuleColumnShown& shown = {});

// Controllo_dati where the rules are edited in grids a caller may have changed since the
// opening: a check that applies only while its column is shown asks `shown`, not the format.
RuleFault Controllo_dati(const RuleFile& file, const RuleColumnShown& shown);

}  // namespace zfw
