#pragma once
// The entries of the communication settings window's port list: "-" first, then each port present
// in plain text order (COM10 before COM2), shown with what identifies it (adapter, maker, serial
// number), each followed by its stable /dev/serial/by-id name as an entry of its own, so that the
// setting keeps whichever name the user chose.
#include <string>
#include <vector>

namespace parmix {

struct PortFacts {
  std::string Name;
  std::string Description;
  std::string Manufacturer;
  std::string SerialNumber;
  std::string StableName; // empty when the port has none
};

struct PortChoice {
  std::string Name; // what the setting stores
  std::string Text; // what the list shows
};

std::vector<PortChoice> PortChoices(std::vector<PortFacts> ports);

} // namespace parmix
