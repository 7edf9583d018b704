// The app's side of the life cycle: the backend (window or headless) creates the director,
// asks for the drawing-surface attributes, tells the app it has launched, and reports when it
// goes to the background and comes back.
#pragma once

namespace engine {

class Director;

struct SurfaceAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  virtual SurfaceAttributes surfaceAttributes() const { return {}; }
  // Sets up the view, fits the design and runs the first scene.
  virtual bool applicationDidFinishLaunching(Director& director) = 0;
  virtual void applicationDidEnterBackground(Director& director) = 0;
  virtual void applicationWillEnterForeground(Director& director) = 0;
};

}  // namespace engine
