#pragma once
// One linked GLSL program, its attributes bound to locations 0, 1, ... in the order given.
#include <initializer_list>
#include <string>

#include <GLES2/gl2.h>

namespace td {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // Compiles and links without waiting for the driver (the fragment shader from its parts, in
  // order); Finish then asks how it went, false with the compiler's or linker's words in error.
  // Every program started before any is finished lets the driver (a browser's other process)
  // work on them all at once.
  void Start(const char* name, const char* vertex, std::initializer_list<const char*> fragment,
             std::initializer_list<const char*> attributes);
  bool Finish(std::string& error);
  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  GLuint Id() const { return id_; }

 private:
  const char* name_ = "";
  GLuint id_ = 0, vertex_ = 0, fragment_ = 0;
};

}  // namespace td
