// Plain records shared by the stadium game's code.
#pragma once

// Positions and normals of a model.
struct vec3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Texture coordinates of a model.
struct vec2f {
    float u = 0.0f;
    float v = 0.0f;
};

// A ground position (game units): cones, food spots, the head's trail.
struct punto2d {
    float x = 0.0f;
    float z = 0.0f;
};

// One body piece; the body runs from the newest piece to the tail.
struct nodo_cuerpo {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double angulo = 0.0;
    nodo_cuerpo* siguiente = nullptr;
};
