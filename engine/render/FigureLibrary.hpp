#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Figure.hpp"

class Renderer;

// Every figure under assets/figures/, read once. A renderer is drawn by the figure named after its
// object's skeleton, else its object, else its label; one without any is reported once.
class FigureLibrary {
 public:
  static FigureLibrary& Get();

  const Figure* Find(std::string_view name) const;
  // The figure of a renderer, or null (logged the first time for that renderer's names).
  const Figure* For(const Renderer& renderer);
  // The names the figure of a renderer is looked up by, in order.
  static void KeysOf(const Renderer& renderer, std::string_view (&keys)[3]);

  // Reads the folder again (tests point the assets elsewhere).
  void Reload();
  std::size_t size() const { return figures_.size(); }

 private:
  FigureLibrary();
  std::map<std::string, std::shared_ptr<const Figure>, std::less<>> figures_;
  std::set<std::string, std::less<>> reported_;
};
