/*
 * Builds GLSL programs in two steps. Start hands both shaders and the link to the driver and reads
 * no status back. Finish then asks for the link result and looks at the shaders only to explain a
 * failure. Finish relies on the names Start stored, so it comes after Start.
 */
#include "render/gl/GlProgram.h"

#include <vector>

#include "render/gl/GlShaders.h"

namespace td {

namespace {

// The reported length counts the closing NUL, so a length of 1 is an empty log.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  if (length <= 1) return "no details";
  std::vector<char> text(static_cast<size_t>(length));
  isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data()) : glGetShaderInfoLog(object, length, nullptr, text.data());
  std::string s(text.data());
  while (!s.empty() && (s.back() == '\n' || s.back() == '\0')) s.pop_back();
  return s;
}

// GL joins the parts in order, so the precision text comes ahead of a fragment shader's own code.
GLuint Compile(GLenum type, std::initializer_list<const char*> parts) {
  GLuint shader = glCreateShader(type);
  std::vector<const char*> source;
  if (type == GL_FRAGMENT_SHADER) source.push_back(shaders::kFragmentPrecision);
  source.insert(source.end(), parts.begin(), parts.end());
  glShaderSource(shader, static_cast<GLsizei>(source.size()), source.data(), nullptr);
  glCompileShader(shader);
  return shader;
}

bool Compiled(GLuint shader) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  return ok != 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
  if (vertex_) glDeleteShader(vertex_);
  if (fragment_) glDeleteShader(fragment_);
}

void GlProgram::Start(const char* name, const char* vertex, std::initializer_list<const char*> fragment,
                      std::initializer_list<const char*> attributes) {
  name_ = name;
  vertex_ = Compile(GL_VERTEX_SHADER, {vertex});
  fragment_ = Compile(GL_FRAGMENT_SHADER, fragment);
  id_ = glCreateProgram();
  glAttachShader(id_, vertex_);
  glAttachShader(id_, fragment_);
  GLuint location = 0;
  // Bindings take effect only at the next link, so they come before glLinkProgram.
  for (const char* attribute : attributes) glBindAttribLocation(id_, location++, attribute);
  glLinkProgram(id_);
}

bool GlProgram::Finish(std::string& error) {
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  // Only a program that failed to link needs its shaders asked: asking waits for the driver.
  if (!ok) {
    if (!Compiled(vertex_))
      error = std::string("the ") + name_ + " vertex shader does not compile: " + InfoLog(vertex_, false);
    else if (!Compiled(fragment_))
      error = std::string("the ") + name_ + " fragment shader does not compile: " + InfoLog(fragment_, false);
    else
      error = std::string("the ") + name_ + " shaders do not link: " + InfoLog(id_, true);
    // The link log has been read by now; a zero id keeps the destructor from deleting the program
    // again.
    glDeleteProgram(id_);
    id_ = 0;
  }
  // Shaders attached to a living program are only marked for deletion, and go when it does.
  glDeleteShader(vertex_);
  glDeleteShader(fragment_);
  vertex_ = fragment_ = 0;
  return ok != 0;
}

}  // namespace td
