#include "save_fault_table.h"

namespace quilbo::testing {

std::vector<SaveCase> programSaves() {
  return {};
}

}  // namespace quilbo::testing
