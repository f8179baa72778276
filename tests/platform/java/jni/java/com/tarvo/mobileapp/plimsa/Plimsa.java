package com.tarvo.mobileapp.plimsa;

import android.content.Context;
import com.vexlo.test.PluginScript;

/**
 * The plugin's converter: loads as the script says, converts as ConvertResult does, and reads a
 * song's tags as the script gives them.
 */
public final class Plimsa {
  private static boolean loaded;

  private Plimsa() {}

  public static void loadNativeFFmpeg(Context context) {
    PluginScript.note("Plimsa.loadNativeFFmpeg", context);
    loaded = PluginScript.ffmpegLoads;
  }

  public static boolean isLoadSucceed() {
    PluginScript.note("Plimsa.isLoadSucceed");
    return loaded;
  }

  public static ConvertResult convertToWav(Context context, String path) {
    PluginScript.note("Plimsa.convertToWav", context, PluginScript.quoted(path));
    return new ConvertResult(path);
  }

  public static SongTags readTags(Context context, String path) {
    PluginScript.note("Plimsa.readTags", context, PluginScript.quoted(path));
    return new SongTags();
  }
}
