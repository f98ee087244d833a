#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct Matrix4x4;
struct Vector3;
struct Color;

// A linked GPU program with its uniform locations looked up once by name.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure returns false with the driver's log in *error.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string* error);
    void Use() const;
    bool valid() const { return program_ != 0; }
    // Deletes the program in the current context, as the destructor does; unbuilt afterwards.
    void Release();

    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, float x, float y);
    void Set(const char* name, const Vector3& v);
    void Set(const char* name, const Color& c);     // vec4
    void SetRgb(const char* name, const Color& c);  // vec3
    void Set(const char* name, const Matrix4x4& m);
    void SetVec4Array(const char* name, const float* xyzw, int count);

private:
    int Location(const char* name);
    uint32_t program_ = 0;
    std::unordered_map<std::string, int> locations_;
};
