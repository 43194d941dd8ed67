#include "sensors/PtSensorTable.h"

namespace parmix {

// The blanks after the sensor name line the bracketed temperature coefficient up in the list.
const std::array<TSensorEntry, kPtSensorTableSize> PtSensorTable{{
    {"Pt 100    (TK 3850)", "Pt 100    (Tc 3850)", "Pt 100    (Ct 3850)", 0, 0, 0, 0, -200, 850, 25, 0, 0, ""},
    {"Pt 200    (TK 3850)", "Pt 200    (Tc 3850)", "Pt 200    (Ct 3850)", 9, 1, 0, 0, -200, 850, 25, 0, 0, ""},
    {"Pt 500    (TK 3850)", "Pt 500    (Tc 3850)", "Pt 500    (Ct 3850)", 10, 2, 0, 0, -200, 850, 25, 0, 0, ""},
    {"Pt 1000  (TK 3850)", "Pt 1000  (Tc 3850)", "Pt 1000  (Ct 3850)", 1, 3, 0, 0, -200, 850, 25, 0, 0, ""},
    {"Pt 2000  (TK 3850)", "Pt 2000  (Tc 3850)", "Pt 2000  (Ct 3850)", 31, 4, 0, 0, -200, 400, 25, 0, 0, ""},
    {"JPt 50     (TK 3916)", "JPt 50     (Tc 3916)", "JPt 50     (Ct 3916)", 32, 5, 0, 0, -200, 650, 25, 0, 0, ""},
    {"JPt 100   (TK 3916)", "JPt 100   (Tc 3916)", "JPt 100   (Ct 3916)", 33, 6, 0, 0, -200, 510, 25, 0, 0, ""},
}};

} // namespace parmix
