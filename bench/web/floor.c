// The floor for the browser's start-up figure: an empty wasm module that draws one frame.
#include <emscripten.h>

static void Draw(void* unused) {
    (void)unused;
    EM_ASM({
        const canvas = document.getElementById('game');
        const c = canvas.getContext('2d');
        c.fillStyle = '#0b3d1e';
        c.fillRect(0, 0, canvas.width, canvas.height);
        performance.mark('kickvale-first-frame');
    });
    emscripten_cancel_main_loop();
}

int main(void) {
    emscripten_set_main_loop_arg(Draw, 0, 0, 0);
    return 0;
}
