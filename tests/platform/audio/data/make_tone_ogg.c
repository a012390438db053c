/* Writes tone.ogg: half a second of a 440 Hz tone, mono, 22050 Hz, Ogg Vorbis.
   Not part of the build; kept so the committed test clip can be made again:
     cc make_tone_ogg.c -o make_tone_ogg -lvorbisenc -lvorbis -logg -lm && ./make_tone_ogg tone.ogg */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <vorbis/vorbisenc.h>

int main(int argc, char** argv) {
  const long rate = 22050, frames = rate / 2;
  FILE* out = fopen(argc > 1 ? argv[1] : "tone.ogg", "wb");
  if (!out) return 1;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, 0.0f)) return 1;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1234);
  ogg_packet h0, h1, h2;
  vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
  ogg_stream_packetin(&os, &h0);
  ogg_stream_packetin(&os, &h1);
  ogg_stream_packetin(&os, &h2);
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) {
    fwrite(og.header, 1, og.header_len, out);
    fwrite(og.body, 1, og.body_len, out);
  }
  long done = 0;
  int eos = 0;
  while (!eos) {
    long n = frames - done > 1024 ? 1024 : frames - done;
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, n);
      for (long i = 0; i < n; ++i) buf[0][i] = 0.4f * sinf(2.0f * 3.14159265f * 440.0f * (done + i) / rate);
      vorbis_analysis_wrote(&vd, n);
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, NULL);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          fwrite(og.header, 1, og.header_len, out);
          fwrite(og.body, 1, og.body_len, out);
          if (ogg_page_eos(&og)) eos = 1;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  fclose(out);
  return 0;
}
