package com.tarvo.mobileapp.plimsa;

import android.content.Context;
import com.vexlo.test.PluginScript;
import java.util.Locale;

/** The plugin's player of one file: it keeps no sound, only its state and the calls it got. */
public final class AudioPlayer {
  private boolean started;
  private boolean paused;

  public AudioPlayer() {
    PluginScript.note("AudioPlayer.<init>");
  }

  public void init(Context context) {
    PluginScript.note("AudioPlayer.init", context);
  }

  public void setFile(String file) {
    PluginScript.note("AudioPlayer.setFile", PluginScript.quoted(file));
  }

  public boolean start() {
    PluginScript.note("AudioPlayer.start");
    started = PluginScript.startSucceeds;
    paused = false;
    return started;
  }

  public void stop() {
    PluginScript.note("AudioPlayer.stop");
    started = false;
  }

  public void pause() {
    PluginScript.note("AudioPlayer.pause");
    paused = true;
  }

  public void resume() {
    PluginScript.note("AudioPlayer.resume");
    paused = false;
  }

  public void seek(float seconds) {
    PluginScript.note("AudioPlayer.seek", String.format(Locale.ROOT, "%f", seconds));
  }

  public boolean isPlaying() {
    PluginScript.note("AudioPlayer.isPlaying");
    return started && !paused;
  }

  public float getPosition() {
    PluginScript.note("AudioPlayer.getPosition");
    return PluginScript.position;
  }
}
