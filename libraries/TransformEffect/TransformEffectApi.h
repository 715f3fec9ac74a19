/* The C interface of the transition module TransformEffect.so.
 *
 * A job renders slideshow frames of one size: each picture is fitted into the frame, and every call of
 * Transform hands the frames of the transition from the previous picture to the next one, then the next
 * picture itself, to the job's frame callback on the calling thread. Every frame is one complete BMP file
 * (32 bits per pixel, rows top-down) that the receiver gives back with Freebuffer. */
#pragma once

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The number of transition kinds; Transform takes the kinds 0 to TRANSFORM_EFFECT_KINDS - 1 (a number
 * outside that range is taken modulo it). */
#define TRANSFORM_EFFECT_KINDS 19

/* The largest frame side a job accepts, so that a frame's byte count fits its 32-bit field. */
#define TRANSFORM_EFFECT_MAX_SIDE 16384

typedef struct TransformJob TransformJob;
typedef struct TransformImage TransformImage;

/* Receives one frame: its bytes (owned by the module until given back with Freebuffer), their count, and
 * whether it is the still picture (non-zero) or a transition frame (0). */
typedef void (*TransformFrameCallback)(uint8_t* bytes, int32_t count, int32_t still, void* user);

/* A job for frames of width x height. keepAspect: pictures keep their proportions inside the frame on a
 * black ground (else they are stretched to fill it); smooth: pictures are scaled with filtering (else with
 * the nearest pixel). Each transition lasts one second: framesPerSecond frames. Null when a side is not in
 * 1..TRANSFORM_EFFECT_MAX_SIDE, framesPerSecond is below 1 or the callback is null. */
TransformJob* CreateTransformJob(int32_t width, int32_t height, int32_t keepAspect, int32_t smooth,
    int32_t framesPerSecond, TransformFrameCallback callback, void* user);

/* The shape the job's frames are shown at, displayWidth:displayHeight (a 720 x 576 frame of a 16:9 DVD is
 * shown 16:9): pictures opened after it keep their proportions as the frame is shown, not as its pixels
 * count. Until it is set, or when a side is below 1, the frame is shown at its pixels' shape. */
void SetDisplayShape(TransformJob* job, int32_t displayWidth, int32_t displayHeight);

/* Reads a picture (UTF-16 path) and fits it into the job's frame; null when it cannot be read. */
TransformImage* OpenImage(const char16_t* path, TransformJob* job);

/* Hands the transition frames from previous to next (none when previous is null), then next as the
 * still picture, to the job's callback before it returns. Does nothing when next or job is null. */
void Transform(TransformImage* previous, TransformImage* next, int32_t transition, TransformJob* job);

/* Release what the pointer points at and set it to null; a null pointer or pointee is ignored. */
void FreeTransformJob(TransformJob** job);
void FreeMyImage(TransformImage** image);
void Freebuffer(uint8_t** buffer);

typedef TransformJob* (*CreateTransformJobFunction)(
    int32_t, int32_t, int32_t, int32_t, int32_t, TransformFrameCallback, void*);
typedef void (*SetDisplayShapeFunction)(TransformJob*, int32_t, int32_t);
typedef TransformImage* (*OpenImageFunction)(const char16_t*, TransformJob*);
typedef void (*TransformFunction)(TransformImage*, TransformImage*, int32_t, TransformJob*);
typedef void (*FreeTransformJobFunction)(TransformJob**);
typedef void (*FreeMyImageFunction)(TransformImage**);
typedef void (*FreebufferFunction)(uint8_t**);

#ifdef __cplusplus
}
#endif
