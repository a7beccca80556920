namespace game {
const char* Version() {
  return "1";
}
}  // namespace game
