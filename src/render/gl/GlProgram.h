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

  // On failure false, with the compiler's or linker's words in error.
  bool Build(const char* name, const char* vertex, const char* fragment, std::initializer_list<const char*> attributes,
             std::string& error);
  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  GLuint Id() const { return id_; }

 private:
  GLuint id_ = 0;
};

}  // namespace td
