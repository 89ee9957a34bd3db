#pragma once

#include <map>
#include <string>
#include <string_view>

// The economy's numbers by name, for the balance lab.
namespace tressel::balance {

// One line per tunable: name, shipped value, what it is.
std::string listTunables();
// Empty when name=value can be set; else why not.
std::string checkTunable(std::string_view name, std::string_view value);
// Sets the numbers of the game this process is about to play. Only the lab's child processes,
// which play one game each and exit, call it.
void applyTunables(const std::map<std::string, std::string>& sets);

} // namespace tressel::balance
