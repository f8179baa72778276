package com.tarvo.mobileapp.plimsa;

import android.content.Context;
import com.vexlo.test.PluginScript;

/** The plugin's converter: loads as the script says, and converts as ConvertResult does. */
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
}
