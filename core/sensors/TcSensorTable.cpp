#include "sensors/TcSensorTable.h"

namespace parmix {

// clang-format off
const std::array<TSensorEntry, kTcSensorTableSize> TcSensorTable{{
    {"Thermoelement Typ K", "Thermocouple Type K", "Thermocouple typ K", 4, 0, 6, 0, -270, 1372, 50, 0, 0, ""},
    {"Thermoelement Typ J", "Thermocouple Type J", "Thermocouple typ J", 3, 1, 6, 0, -210, 1200, 50, 0, 0, ""},
    {"Thermoelement Typ A", "Thermocouple Type A", "Thermocouple typ A", 53, 2, 6, 0, 0, 2500, 100, 0, 0, ""},
    {"Thermoelement Typ B", "Thermocouple Type B", "Thermocouple typ B", 14, 3, 6, 0, 250, 1820, 100, 0, 0, ""},
    {"Thermoelement Typ C (W5Re/W26Re)", "Thermocouple Type C (W5Re/W26Re)", "Thermocouple typ C (W5Re/W26Re)",
     15, 4, 6, 0, 0, 2315, 100, 0, 0, ""},
    {"Thermoelement Typ D (W3Re/W25Re)", "Thermocouple Type D (W3Re/W25Re)", "Thermocouple typ D (W3Re/W25Re)",
     16, 5, 6, 0, 0, 2315, 100, 0, 0, ""},
    {"Thermoelement Typ E", "Thermocouple Type E", "Thermocouple typ E", 17, 6, 6, 0, -270, 1000, 50, 0, 0, ""},
    {"Thermoelement Typ L", "Thermocouple Type L", "Thermocouple typ L", 18, 8, 6, 0, -200, 900, 50, 0, 0, ""},
    {"Thermoelement Typ N", "Thermocouple Type N", "Thermocouple typ N", 19, 9, 6, 0, -270, 1300, 50, 0, 0, ""},
    {"Thermoelement Typ R", "Thermocouple Type R", "Thermocouple typ R", 20, 10, 6, 0, -50, 1768, 50, 0, 0, ""},
    {"Thermoelement Typ S", "Thermocouple Type S", "Thermocouple typ S", 21, 11, 6, 0, -50, 1768, 50, 0, 0, ""},
    {"Thermoelement Typ T", "Thermocouple Type T", "Thermocouple typ T", 22, 12, 6, 0, -270, 400, 50, 0, 0, ""},
    {"Thermoelement Typ U", "Thermocouple Type U", "Thermocouple typ U", 23, 13, 6, 0, -270, 600, 50, 0, 0, ""},
}};
// clang-format on

} // namespace parmix
