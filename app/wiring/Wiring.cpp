namespace app {
const char* Name() { return "mechasquad"; }
}  // namespace app
