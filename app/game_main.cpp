#include "engine/core/Log.hpp"

int main() {
  Log::Info("Mecha Squad");
  return 0;
}
