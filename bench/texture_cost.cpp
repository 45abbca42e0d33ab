// What one texture of w x h really costs the process under the renderer SDL picks (the game's
// default, or SDL_RENDER_DRIVER): makes and draws textures in two equal batches and prints the
// resident memory the second batch added per texture, so the driver's one-time costs fall out.
// Usage (under a virtual X server): texture_cost W H [COUNT]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

long residentKb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: texture_cost W H [COUNT]\n");
    return 2;
  }
  const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
  const int count = argc > 3 ? std::atoi(argv[3]) : 3000;
  if (w <= 0 || h <= 0 || count <= 0 || SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
  SDL_Window* window = SDL_CreateWindow("texture_cost", 0, 0, 1280, 720, 0);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r || !s) {
    std::fprintf(stderr, "texture_cost: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0x80, 0x20, 0x10, 0xC0));
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  std::vector<SDL_Texture*> made;
  auto batch = [&] {
    for (int i = 0; i < count; ++i) {
      SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
      if (!t) break;
      made.push_back(t);
      const SDL_Rect dst{i % 1200, (i / 1200) % 700, w, h};
      SDL_RenderCopy(r, t, nullptr, &dst);
      // A frame of the game draws a few hundred textures at most.
      if (i % 100 == 99) SDL_RenderPresent(r);
    }
    SDL_RenderPresent(r);
    return residentKb();
  };
  const long first = batch();
  const long second = batch();
  const double per = static_cast<double>(second - first) * 1024 / count;
  const double pixels = static_cast<double>(w) * h * 4;
  std::printf("%s %dx%d: %.0f bytes resident per texture, %.0f of pixels, %.0f more\n", info.name,
              w, h, per, pixels, per - pixels);
  for (SDL_Texture* t : made) SDL_DestroyTexture(t);
  SDL_FreeSurface(s);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
