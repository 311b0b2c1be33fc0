#include "render/gl/GlProgram.h"

#include <vector>

#include "render/gl/GlShaders.h"

namespace td {

namespace {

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

GLuint Compile(GLenum type, const char* source, std::string& error) {
  GLuint shader = glCreateShader(type);
  const char* parts[2] = {shaders::kFragmentPrecision, source};
  if (type == GL_FRAGMENT_SHADER)
    glShaderSource(shader, 2, parts, nullptr);
  else
    glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const char* vertex, const char* fragment, std::initializer_list<const char*> attributes,
                      std::string& error) {
  std::string why;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, why);
  if (!vs) {
    error = std::string("the ") + name + " vertex shader does not compile: " + why;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, why);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string("the ") + name + " fragment shader does not compile: " + why;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  GLuint location = 0;
  for (const char* attribute : attributes) glBindAttribLocation(id_, location++, attribute);
  glLinkProgram(id_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = std::string("the ") + name + " shaders do not link: " + InfoLog(id_, true);
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

}  // namespace td
