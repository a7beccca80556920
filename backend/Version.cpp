namespace backend {
const char* Version() { return "1"; }
}  // namespace backend
