/*
 * Turns a pair of GLSL sources into a linked GL program and feeds its uniforms. Build stores the
 * program only once linking has succeeded, so program_ is either zero or a linked program. The
 * setters find their uniform through Location, which remembers a name's location until the next
 * Build or Release. They write to whichever program is bound, so Use has to come first.
 */
#include "platform/render/ShaderProgram.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Matrix4x4.h"

namespace {
// Returns 0 after deleting the failed shader; on success the caller owns the shader and must
// delete it.
GLuint Compile(GLenum type, const char* src, std::string* log) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[4096];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        *log = buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() { Release(); }

void ShaderProgram::Release() {
    // Without a current context (the window went first) the program went with the context.
    if (program_ && SDL_GL_GetCurrentContext()) glDeleteProgram(program_);
    program_ = 0;
    locations_.clear();
}

bool ShaderProgram::Build(const char* name, const char* vs, const char* fs, std::string* error) {
    // The old program goes before anything is compiled, so a failed rebuild leaves the object
    // unbuilt.
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    // Locations hold for one linked program only; kept ones could address other uniforms in the
    // next.
    locations_.clear();
    std::string log;
    GLuint v = Compile(GL_VERTEX_SHADER, vs, &log);
    if (!v) {
        if (error) *error = std::string("vertex shader '") + name + "': " + log;
        return false;
    }
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, &log);
    if (!f) {
        glDeleteShader(v);
        if (error) *error = std::string("fragment shader '") + name + "': " + log;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only flags attached shaders for deletion here and frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[4096];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        if (error) *error = std::string("shader '") + name + "' does not link: " + buf;
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    // A name without an active uniform yields -1, which is remembered too; GL silently ignores
    // writes to it.
    int loc = glGetUniformLocation(program_, name);
    locations_.emplace(name, loc);
    return loc;
}

void ShaderProgram::Set(const char* n, int v) { glUniform1i(Location(n), v); }
void ShaderProgram::Set(const char* n, float v) { glUniform1f(Location(n), v); }
void ShaderProgram::Set(const char* n, float x, float y) { glUniform2f(Location(n), x, y); }
void ShaderProgram::Set(const char* n, const Vector3& v) { glUniform3f(Location(n), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* n, const Color& c) { glUniform4f(Location(n), c.r, c.g, c.b, c.a); }
void ShaderProgram::SetRgb(const char* n, const Color& c) { glUniform3f(Location(n), c.r, c.g, c.b); }
// GL_FALSE means no transpose, so m.m must hold the matrix column by column.
void ShaderProgram::Set(const char* n, const Matrix4x4& m) { glUniformMatrix4fv(Location(n), 1, GL_FALSE, m.m); }
void ShaderProgram::SetVec4Array(const char* n, const float* xyzw, int count) {
    if (count > 0) glUniform4fv(Location(n), count, xyzw);
}
